// The page as an installed web application: installable, kept on the device once
// visited, playing offline from there, updated whole when a new build is put on the
// server, and unchanged where the browser cannot keep it (plain HTTP).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { check, launch, otherBuild, playByKeyboard, run, serve, settle } from "./harness.mjs";

// Before the page's scripts: which build's page script and .wasm the page runs (each
// build below marks both).
function instrument() {
  let create;
  Object.defineProperty(window, "createQtAppInstance", {
    configurable: true,
    get: () => create && ((config) => create(config).then((module) => (window.velmorantModule = module))),
    set: (value) => (create = value),
  });
  for (const name of ["compile", "compileStreaming"]) {
    const compile = WebAssembly[name];
    WebAssembly[name] = async (...args) => {
      const module = await compile.apply(WebAssembly, args);
      const [mark] = WebAssembly.Module.customSections(module, "velmorant-build");
      window.wasmBuild = mark ? new TextDecoder().decode(mark) : "unmarked";
      return module;
    };
  }
}

// A visit in `context`: the page opened, its window shown; what it runs.
async function visit(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => ["error", "warning"].includes(message.type()) && errors.push(message.text()));
  await page.goto(url);
  await page.waitForSelector("#screen.shown", { timeout: 60000 });
  await settle(page);
  const runs = await page.evaluate(() => `${window.pageBuild} page, ${window.wasmBuild} .wasm`);
  return { page, errors, runs };
}

// Until the page's service worker is active, with the program kept whole; a worker that
// never gets there fails the test instead of holding it up.
const kept = (page) => Promise.race([
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  }),
  new Promise((resolve, reject) => setTimeout(() => reject(new Error("the page was never kept on the device")), 30000)
    .unref()),
]);

const until = async (what, condition) => {
  const deadline = Date.now() + 30000;
  while (!(await condition())) {
    check(Date.now() < deadline, what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
};

await run("Web.offline", async ({ server }) => {
  // Installable: the manifest as a device reads it, its icons, no installability error.
  // A browser profile of its own on disk, as a pupil's (a private window installs nothing).
  const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-profile-"));
  const context = await launch([], profile);
  // Closed whatever happens: a browser left open would hold the test up to its time-out.
  try {
    await context.addInitScript(instrument);
    const first = await visit(context, server.url);
    const cdp = await context.newCDPSession(first.page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    const manifest = await first.page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    check(manifest.name === "VELMORANT 5ème" && manifest.lang === "fr" && manifest.display === "standalone" &&
          manifest.start_url === "./" && manifest.scope === "./", `the manifest: ${JSON.stringify(manifest)}`);
    for (const icon of manifest.icons) {
      const size = await first.page.evaluate(async (src) => {
        const image = await createImageBitmap(await (await fetch(src)).blob());
        return `${image.width}x${image.height}`;
      }, icon.src);
      check(size === icon.sizes, `${icon.src} is ${size}, not ${icon.sizes}`);
    }
    check(manifest.icons.some((icon) => icon.purpose === "maskable"), "no maskable icon");
    console.log(`installable: ${manifest.name}, ${manifest.icons.length} icons`);

    // Kept on the device after the first visit: then offline, with the browser's own
    // cache emptied, the page opens from the device and plays a whole exercise.
    const caches = await kept(first.page);
    check(caches.length === 1, `caches after the first visit: ${caches}`);
    await context.setOffline(true);
    await cdp.send("Network.clearBrowserCache");
    const fromNetwork = [];
    first.page.on("response", (response) => response.fromServiceWorker() || fromNetwork.push(response.url()));
    const asked = server.requests.length;
    await first.page.reload();
    await first.page.waitForSelector("#screen.shown", { timeout: 60000 });
    await settle(first.page);
    await playByKeyboard(first.page);
    check(fromNetwork.length === 0, `offline, answered otherwise than from the device: ${fromNetwork}`);
    check(server.requests.length === asked, "offline, the server was asked");
    check(first.errors.length === 0, `errors: ${first.errors}`);
    console.log("offline: opened from the device, a whole exercise played");
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

await run("Web.offline, updates", async ({ browser, server }) => {
  const made = [otherBuild("old"), otherBuild("new"), otherBuild("cut")];
  const [old, fresh, cut] = made;
  let context;
  try {
    server.root = old;
    context = await browser.newContext();
    await context.addInitScript(instrument);
    let seen = await visit(context, server.url);
    check(seen.runs === "old page, old .wasm", `the first visit runs the ${seen.runs}`);
    const [oldCache] = await kept(seen.page);
    await seen.page.close();

    // A new build on the server: the next visit runs the old one whole, and fetches the
    // new one meanwhile; the visit after runs the new one whole, the old cache gone.
    server.root = fresh;
    seen = await visit(context, server.url);
    check(seen.runs === "old page, old .wasm", `the visit after the new build runs the ${seen.runs}`);
    const page = seen.page;
    await until("the new build never came", () => page.evaluate(async () =>
      Boolean((await navigator.serviceWorker.getRegistration()).waiting)));
    // Until the new build takes over, the one that runs keeps its copy: offline, a
    // reload still opens it.
    const meanwhile = await page.evaluate(() => caches.keys());
    check(meanwhile.includes(oldCache), `while the new build waits, the caches are ${meanwhile} (old: ${oldCache})`);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector("#screen.shown", { timeout: 60000 });
    const reloaded = await page.evaluate(() => `${window.pageBuild} page, ${window.wasmBuild} .wasm`);
    check(reloaded === "old page, old .wasm", `offline, while the new build waits, a reload runs the ${reloaded}`);
    await context.setOffline(false);
    await seen.page.close();
    seen = await visit(context, server.url);
    check(seen.runs === "new page, new .wasm", `the next visit runs the ${seen.runs}`);
    const caches = await kept(seen.page);
    check(caches.length === 1 && caches[0] !== oldCache, `caches after the update: ${caches} (old: ${oldCache})`);
    const newCache = caches[0];
    await seen.page.close();

    // A newer build whose .wasm (and its compressed copies) breaks off halfway: the new
    // one stays, whole.
    server.root = cut;
    server.cut = ["velmorant5.wasm", "velmorant5.wasm.gz", "velmorant5.wasm.br"];
    const wasmAsked = () => server.requests.filter((asked) => /\/velmorant5\.wasm(\.gz|\.br)?$/.test(asked)).length;
    const before = wasmAsked();
    seen = await visit(context, server.url);
    check(seen.runs === "new page, new .wasm", `with a download cut short, the visit runs the ${seen.runs}`);
    const cutPage = seen.page;
    await until("the cut build was never fetched", () => wasmAsked() > before);
    await until("the cut build's install never ended", () => cutPage.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !registration.installing && !registration.waiting;
    }));
    const after = await kept(seen.page);
    check(after.length === 1 && after[0] === newCache, `caches after a cut download: ${after}`);
    await seen.page.close();
    seen = await visit(context, server.url);
    check(seen.runs === "new page, new .wasm", `after a cut download, the next visit runs the ${seen.runs}`);
    await playByKeyboard(seen.page);
    check(seen.errors.length === 0, `errors: ${seen.errors}`);
    console.log("updates: the old build whole, then the new one whole; a cut download changes nothing");
  } finally {
    await context?.close();
    for (const folder of made)
      rmSync(folder, { recursive: true, force: true });
  }
});

// The compiled code kept with the device's copy: from the second start on, the page
// compiles the .wasm from the service worker's response, for which Chromium keeps V8's
// code beside the cached file and hands it back at the next start. Chromium keeps it only
// once V8 has optimized enough of the program (a megabyte of code by default, which a
// start of this program does not reach), so V8 is told to keep it from the first
// optimized function: what is tested is that the page compiles in a way that can be kept.
await run("Web.offline, compiled code kept", async ({ server }) => {
  const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-profile-"));
  const context = await launch(["--js-flags=--wasm-caching-threshold=1 --wasm-caching-hard-threshold=1 " +
                                "--wasm-caching-timeout-ms=10"], profile);
  try {
    const traced = async () => {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const events = [];
      cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value.map((event) => event.name)));
      const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
      await cdp.send("Tracing.start", { categories: "disabled-by-default-devtools.timeline" });
      await page.goto(server.url);
      await page.waitForSelector("#screen.shown", { timeout: 60000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await until("V8 never kept the compiled code", async () => {
        await settle(page);
        return page.evaluate(() => performance.now() > 3000);
      });
      await cdp.send("Tracing.end");
      await complete;
      await page.close();
      return (name) => events.includes(name);
    };
    const visits = [];
    for (let i = 0; i < 3; ++i)
      visits.push(await traced());
    const [first, second, third] = visits;
    check(!first("v8.wasm.cachedModule"), "the first visit, compiled while arriving, had its code kept");
    check(second("v8.wasm.cachedModule"), "the second visit, from the device's copy, did not have its code kept");
    check(third("v8.wasm.moduleCacheHit"), "the third visit did not start from the kept code");
    console.log("compiled code: kept from the device's copy at the second start, used at the third");
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// A school's server in plain HTTP, under its own name and in a sub-folder: not a secure
// context, so nothing is kept; the page plays as always, and says nothing of it.
await run("Web.offline, plain HTTP", async ({ server }) => {
  const browser = await launch([`--host-resolver-rules=MAP ecole.test 127.0.0.1`]);
  try {
    const context = await browser.newContext();
    await context.addInitScript(instrument);
    const seen = await visit(context, `http://ecole.test:${server.port}/velmorant5/`);
    const state = await seen.page.evaluate(() => ({ secure: window.isSecureContext,
                                                    worker: "serviceWorker" in navigator }));
    check(!state.secure && !state.worker, `plain HTTP: ${JSON.stringify(state)}`);
    await playByKeyboard(seen.page);
    check(seen.errors.length === 0, `plain HTTP, the console says: ${seen.errors}`);
    console.log("plain HTTP: no service worker, a whole exercise played, nothing in the console");
  } finally {
    await browser.close();
  }
});
