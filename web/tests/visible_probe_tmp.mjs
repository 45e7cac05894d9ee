import { cutEdges, kOk, netCell, openGame, readAnswers, startTabbedBrowser } from './support/game_page.mjs';
const answers = readAnswers();
const session = await startTabbedBrowser();
try {
  const game = await openGame(session);
  await game.untilSelection();
  await game.click(...netCell(4));
  await game.untilPuzzle();
  // a flash while hidden
  // visible
  let tasks0 = await game.taskSeconds();
  let from = (await game.frames()).length;
  let counts0 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  await game.click(...kOk);
  await game.until('flash end', (n) => { const f = window.__probe.frames; return f.length > n + 1 && f.slice(n).some(x => x.flash > 300) && f.at(-1).flash === 0; }, from, 20000);
  let frames = await game.frames();
  let a = frames.findIndex((f, i) => i >= from && f.flash > 300), b = frames.findIndex((f, i) => i > a && f.flash === 0);
  let tasks1 = await game.taskSeconds();
  let counts1 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  console.log('hidden flash ms', (frames[b].t - frames[a].t).toFixed(1), 'task s', (tasks1 - tasks0).toFixed(3), 'timers/messages', counts1[0]-counts0[0], counts1[1]-counts0[1]);
  
  for (const edge of cutEdges(answers[4][0])) await game.toggleEdge(edge, true);
  // visible
  tasks0 = await game.taskSeconds();
  counts0 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  from = (await game.frames()).length;
  await game.click(...kOk);
  await game.until('hold end', (n) => { const f = window.__probe.frames; return f.slice(n).some(x => x.rings > 10000) && f.at(-1).rings === 0; }, from, 30000);
  frames = await game.frames();
  a = frames.findIndex((f, i) => i >= from && f.rings > 10000); b = frames.findIndex((f, i) => i > a && f.rings === 0);
  tasks1 = await game.taskSeconds();
  counts1 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  console.log('hidden hold ms', (frames[b].t - frames[a].t).toFixed(1), 'task s', (tasks1 - tasks0).toFixed(3), 'timers/messages', counts1[0]-counts0[0], counts1[1]-counts0[1]);
  console.log('errors', game.errors);
  await game.close();
} finally { await session.close(); }
