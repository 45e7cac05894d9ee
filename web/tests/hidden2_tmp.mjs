import { cutEdges, kOk, netCell, openGame, readAnswers, startTabbedBrowser } from './support/game_page.mjs';
const answers = readAnswers();
const hidden = process.argv[2] !== 'visible';
const session = await startTabbedBrowser();
try {
  const game = await openGame(session);
  await game.untilSelection();
  await game.click(...netCell(4));
  await game.untilPuzzle();
  for (const edge of cutEdges(answers[4][0])) await game.toggleEdge(edge, true);
  if (hidden) await game.hide();
  const cpu0 = await game.rendererSeconds(); const t0 = performance.now();
  const counts0 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  const from = (await game.frames()).length;
  await game.click(...kOk);
  await new Promise((r) => setTimeout(r, 3600));
  const cpu1 = await game.rendererSeconds(); const t1 = performance.now();
  const frames = await game.frames();
  const a = frames.findIndex((f, i) => i >= from && f.rings > 10000), b = frames.findIndex((f, i) => i > a && f.rings === 0);
  const counts1 = await game.page.evaluate(() => [window.__probe.timers, window.__probe.messages]);
  console.log(hidden ? 'hidden' : 'visible', 'hold ms', (frames[b].t - frames[a].t).toFixed(1), 'renderer cpu %', (100 * (cpu1 - cpu0) / ((t1 - t0) / 1000)).toFixed(1), 'over s', ((t1-t0)/1000).toFixed(2), 'timers/messages', counts1[0]-counts0[0], counts1[1]-counts0[1]);
  await game.close();
} finally { await session.close(); }
