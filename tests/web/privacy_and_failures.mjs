// The page fetches only its own files, keeps nothing but the program's own files, and
// where it cannot run says so in French rather than showing a blank or half-drawn page.
import { readdirSync } from "node:fs";
import { check, click, folder, open, places, run, serve, settle } from "./harness.mjs";

await run("Web.privacy_and_failures", async ({ browser, server }) => {
  const { page, context } = await open(browser, server.url);
  const requested = [];
  page.on("request", (request) => requested.push(request.url()));
  await click(page, places.nouvelleConsigne);
  await page.keyboard.type("7");
  await click(page, places.validerFirst);
  await page.reload();
  await page.waitForSelector("#screen.shown", { timeout: 60000 });
  await settle(page);
  for (const url of requested)
    check(url.startsWith(server.url), `the page fetched ${url}`);
  for (const path of server.requests)
    check(path.startsWith("/velmorant5/"), `the server was asked for ${path}`);
  // What the browser keeps: the program's own files of this build, in one cache, once
  // the page has been kept on the device; nothing of the pupil.
  const stored = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const kept = [];
    for (const name of names)
      for (const request of await (await caches.open(name)).keys())
        kept.push(new URL(request.url).pathname);
    return { local: localStorage.length, session: sessionStorage.length, cookie: document.cookie,
             databases: (await indexedDB.databases()).length, caches: names, kept: kept.sort() };
  });
  check((await context.cookies()).length === 0 && stored.cookie === "", "a cookie was set");
  check(stored.local === 0 && stored.session === 0, "something was put in web storage");
  check(stored.databases === 0, "a database was made");
  check(stored.caches.length === 1 && /^velmorant5 http:\/\/127\.0\.0\.1:\d+\/velmorant5\/ [0-9a-f]{16}$/.test(stored.caches[0]),
        `the caches: ${stored.caches}`);
  // The page and everything it loads, not its notes and licences, nor the copies
  // compressed for servers.
  const program = ["", ...readdirSync(folder).filter((file) => !/\.(txt|br|gz)$|^velmorant5-sw\.js$|^index\.html$/.test(file))]
    .map((file) => "/velmorant5/" + file).sort();
  check(JSON.stringify(stored.kept) === JSON.stringify(program), `the device keeps ${stored.kept}`);
  console.log(`${new Set(server.requests).size} files fetched, all the page's own; kept: the program's ` +
              `${stored.kept.length} files in ${stored.caches[0]}, nothing else`);
  await context.close();

  // Where the program cannot be had or cannot run: a French message, no window.
  const cases = [
    ["without its .wasm", { missing: ["velmorant5.wasm"] }, null, "n'a pas pu être chargé"],
    ["without its script", { missing: ["velmorant5.js"] }, null, "n'a pas pu être chargé"],
    ["without WebAssembly", {}, () => delete window.WebAssembly, "WebAssembly n'est pas disponible"],
  ];
  for (const [name, serverOptions, before, expected] of cases) {
    const broken = await serve(serverOptions);
    const context = await browser.newContext();
    if (before)
      await context.addInitScript(before);
    const page = await context.newPage();
    await page.goto(broken.url);
    await page.waitForSelector("#failure:not([hidden])", { timeout: 30000 });
    const text = await page.textContent("#failure");
    check(text.includes(expected), `${name}: the page says "${text.trim()}"`);
    check(!(await page.isVisible("#screen.shown")), `${name}: a window is shown`);
    check(await page.isHidden("#loading"), `${name}: still loading`);
    console.log(`${name}: "${text.trim().split("\n")[0]}"`);
    await context.close();
    broken.close();
  }

  // The compressed copies that the page fetches from a server that would send the
  // program whole, broken off halfway: it starts from the files themselves.
  const cutting = await serve();
  cutting.cut = ["velmorant5.wasm.br", "velmorant5.wasm.gz", "velmorant5.js.br", "velmorant5.js.gz"];
  try {
    const { context } = await open(browser, cutting.url);
    const whole = cutting.requests.filter((path) => /\/velmorant5\.(wasm|js)$/.test(path));
    check(whole.length >= 4, `the files themselves were not fetched after the copies broke off: ${cutting.requests}`);
    console.log("the compressed copies broken off: started from the files themselves");
    await context.close();
  } finally {
    cutting.close();
  }
});
