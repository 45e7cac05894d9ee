import { cutEdges, kOk, netCell, openGame, readAnswers, startTabbedBrowser } from './support/game_page.mjs';
const answers = readAnswers();
const session = await startTabbedBrowser();
try {
  const game = await openGame(session);
  await game.untilSelection();
  await game.click(...netCell(4));
  await game.untilPuzzle();
  for (const edge of cutEdges(answers[4][0])) await game.toggleEdge(edge, true);
  if (process.argv[2] === 'hidden') await game.hide();
  const client = await game.cdp();
  await client.send('Profiler.enable');
  await client.send('Profiler.setSamplingInterval', { interval: 100 });
  await client.send('Profiler.start');
  const from = (await game.frames()).length;
  await game.click(...kOk);
  await game.until('hold end', (n) => { const f = window.__probe.frames; return f.slice(n).some(x => x.rings > 10000) && f.at(-1).rings === 0; }, from, 30000);
  const { profile } = await client.send('Profiler.stop');
  const self = new Map();
  const dt = profile.timeDeltas; const byId = new Map(profile.nodes.map(n => [n.id, n]));
  const total = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const n = byId.get(profile.samples[i]); const name = n.callFrame.functionName || '(' + n.callFrame.url.split('/').pop() + ')';
    self.set(name, (self.get(name) ?? 0) + (dt[i] ?? 0));
  }
  const rows = [...self].sort((a, b) => b[1] - a[1]).slice(0, 25);
  for (const [name, us] of rows) console.log((us / 1000).toFixed(1).padStart(8), 'ms', name);
  await game.close();
} finally { await session.close(); }
