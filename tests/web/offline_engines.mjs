// The page kept on the device and played offline in Firefox and in WebKit. Neither can
// cut the network from the driver: the test's server is stopped instead, and it sends
// no validators, so that the browser's own cache cannot answer for it.
// Usage: on_display.sh offline_engines.mjs PAGE_FOLDER.
import { anyFailed, attempt, keptScript, play, shown, until, withFirefox, withWebKit } from "./engines.mjs";
import { check, serve } from "./harness.mjs";

// Visits online, waits until the program is kept, stops the server, and opens and
// plays the page again from the device.
async function offlinePlay(name, browser) {
  const server = await serve();
  try {
    await browser.open(server.url);
    await until(`${name}: the window was not shown`, () => browser.run(shown));
    const kept = await browser.runAsync(keptScript);
    check(kept.startsWith(`velmorant5 ${server.url} `) && !kept.includes(","), `${name}: kept ${kept}`);
    await server.stop();
    const asked = server.requests.length;
    await browser.open(server.url);
    await until(`${name}: offline, the window was not shown`, () => browser.run(shown));
    const instruction = await play(browser);
    check(server.requests.length === asked, `${name}: offline, the server was asked`);
    console.log(`${name}: offline, opened from the device and played ${instruction} to the congratulations`);
  } finally {
    server.close();
  }
}

await attempt("Web.offline_engines, Firefox", () => withFirefox((browser) => offlinePlay("Firefox", browser)));
await attempt("Web.offline_engines, WebKit", () => withWebKit((browser) => offlinePlay("WebKit", browser)));

process.exitCode = anyFailed() ? 1 : 0;
