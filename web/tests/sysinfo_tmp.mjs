import { openGame, startTabbedBrowser } from './support/game_page.mjs';
const session = await startTabbedBrowser();
try {
  const game = await openGame(session);
  await game.untilSelection();
  const b = await session.browser.newBrowserCDPSession();
  console.log(JSON.stringify(await b.send('SystemInfo.getProcessInfo')));
  await game.close();
} finally { await session.close(); }
