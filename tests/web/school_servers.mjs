// The page on a school's own web server, as its administrator sets it up: Debian's
// Apache and nginx, as installed and with each recipe of LISEZ-MOI.txt, the page in a
// folder whose name has a space and an accent; then one origin shared with another web
// application and with a second copy of the exercise, each keeping what is its own.
import { mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { anyFailed, attempt, until } from "./engines.mjs";
import { check, folder, instrument, launch, otherBuild, playByKeyboard, settle } from "./harness.mjs";
import { apache, apacheRecipe, nginx, nginxRecipe, nginxRecipeWithoutBrotli, site } from "./web_servers.mjs";

const schoolFolder = "ressources/maths 5ème";
const scripts = readdirSync(folder).filter((name) => name.endsWith(".js")); // the program's and the page's


// A visit: the page opened, its window shown, the console's complaints gathered.
// `server`: the one serving it, whose log then tells what it sent for the window to show.
async function visit(context, url, server = null) {
  const page = await context.newPage();
  const complaints = [];
  page.on("pageerror", (error) => complaints.push(error.message));
  page.on("console", (message) => ["error", "warning"].includes(message.type()) && complaints.push(message.text()));
  const types = {};
  page.on("response", (response) => (types[path.basename(new URL(response.url()).pathname)] =
                                       response.headers()["content-type"]));
  await page.goto(url);
  await page.waitForSelector("#screen.shown", { timeout: 60000 });
  const started = server?.sent() ?? [];
  await settle(page);
  return { page, complaints, types, started };
}

// This folder's copy of the program, kept on the device: the cache's name.
const keptHere = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  for (;;) {
    const name = (await caches.keys()).find((name) => name.startsWith(`velmorant5 ${registration.scope} `));
    if (name)
      return name;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
});

const size = (file) => statSync(path.join(folder, file)).size;

// The headers a server sends with `url` to a browser that accepts brotli and gzip.
const headersOf = (url) => new Promise((resolve, reject) => {
  http.get(url, { headers: { "Accept-Encoding": "br, gzip" } }, (response) => {
    response.resume();
    resolve(response.headers);
  }).on("error", reject);
});
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// What a server sent for `file` of the school's folder each time it sent it whole (not
// the answers to a browser's "has it changed?", nor to its asking for the headers alone).
function sentFor(server, file) {
  const sent = server.sent().filter((line) => line.asked === `/${schoolFolder}/${file}` && line.status === 200 &&
                                              line.method === "GET");
  check(sent.length > 0, `${file} was never sent`);
  return sent;
}

// Each server as installed and with each recipe: the page plays from the school's
// folder, in at most 3.0 MB for the window to show; with a recipe the program arrives as
// application/wasm, once, in the bytes of the precompressed file (brotli where the server
// can, gzip where it cannot); as installed, in the bytes of the copy that the page then
// fetches and decodes itself, where the server would send the program whole.
const servers = [
  ["Apache as installed", (where) => apache(where)],
  ["Apache, recipe in .htaccess", (where) => apache(where, { recipe: apacheRecipe(), recipeFolder: schoolFolder }),
   "br"],
  ["Apache, recipe in <Directory>", (where) => apache(where, { recipe: apacheRecipe(), recipeFolder: schoolFolder,
                                                               inDirectory: true }), "br"],
  ["nginx as installed", (where) => nginx(where)],
  ["nginx, recipe", (where) => nginx(where, { recipe: nginxRecipe(), recipeFolder: schoolFolder }), "br"],
  ["nginx without the brotli module, recipe", (where) => nginx(where, { brotli: false,
                                                                        recipe: nginxRecipeWithoutBrotli(),
                                                                        recipeFolder: schoolFolder }), "gzip"],
];
const browser = await launch();
for (const [name, start, encoding] of servers) {
  await attempt(`Web.school_servers, ${name}`, async () => {
    const where = site();
    const address = where.put(schoolFolder);
    const server = await start(where);
    const context = await browser.newContext();
    await context.addInitScript(instrument);
    try {
      const seen = await visit(context, server.origin + address, server);
      await playByKeyboard(seen.page);
      const kept = await keptHere(seen.page);
      const received = seen.started.filter((line) => line.method === "GET").reduce((sum, { bytes }) => sum + bytes, 0);
      check(received <= 3.0e6, `${received} bytes sent for the window to show: ${JSON.stringify(seen.started)}`);
      // Sent, not the answers to "has it changed?": the page keeps itself on the device as
      // soon as its window shows, and its service worker asks that of the copy the page has
      // just fetched (which, on a busy machine, the server may log before this reads it).
      const program = seen.started.filter((line) => line.method === "GET" && line.status !== 304 &&
                                                    line.asked.includes("velmorant5.wasm"));
      check(program.length === 1, `the program sent ${program.length} times: ${JSON.stringify(program)}`);
      const [wasm] = program;
      // Nor later, when the device keeps its copy.
      const whole = server.sent().filter((line) => line.method === "GET" && line.bytes >= size("velmorant5.wasm"));
      check(whole.length === 0, `the program sent whole: ${JSON.stringify(whole)}`);
      if (encoding) {
        check(seen.types["velmorant5.wasm"] === "application/wasm", `.wasm sent as ${seen.types["velmorant5.wasm"]}`);
        const extension = { br: ".br", gzip: ".gz" }[encoding];
        for (const file of ["velmorant5.wasm", ...scripts])
          for (const sent of sentFor(server, file))
            check(sent.encoding === encoding && sent.bytes === size(file + extension),
                  `${file}: ${sent.bytes} bytes sent in "${sent.encoding}", not the ${file + extension} file ` +
                  `(${size(file + extension)} bytes)`);
        // A school's caching proxy keeps one answer for all: told that it varies with
        // what the browser accepts, it never hands the brotli copy to one that cannot
        // decode it. (nginx does not log the Vary it adds: the headers are read here.)
        for (const file of ["", "velmorant5.wasm", ...scripts]) {
          const headers = await headersOf(server.origin + address + encodeURI(file));
          check(!headers["content-encoding"] || /accept-encoding/i.test(headers.vary ?? ""),
                `${file || "the page"} sent in ${headers["content-encoding"]} without "Vary: Accept-Encoding"`);
        }
      }
      check(seen.complaints.length === 0, `the console says: ${seen.complaints.join("; ")}`);
      check(!/\[(error|crit|alert|emerg)\]/.test(server.errors()), `the server's errors: ${server.errors()}`);
      console.log(`${name}: ${path.basename(wasm.asked)} sent as ${wasm.type}, ${wasm.encoding || "not compressed"}, ` +
                  `${wasm.bytes} bytes (${megabytes(wasm.bytes)}), ${megabytes(received)} in all for the window to ` +
                  `show; played from /${schoolFolder}/, kept as "${kept}"`);
    } finally {
      await context.close();
      await server.stop();
      where.remove();
    }
  });
}
await browser.close();

// One origin: another web application with offline data of its own, two copies of the
// exercise of two builds in two folders, old caches of the folders' earlier builds (named
// as before the folder was in the name). Each copy keeps its own and deletes only its
// folder's earlier builds; both then open and play with the network cut.
await attempt("Web.school_servers, one origin shared", async () => {
  const where = site();
  const made = [otherBuild("first"), otherBuild("second"), otherBuild("newer")];
  const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-profile-"));
  where.write("index.html", "<!DOCTYPE html><title>ENT</title>");
  const school = where.put(schoolFolder, made[0]);
  const beside = where.put("velmorant5", made[1]);
  const server = await nginx(where);
  const context = await launch([], profile);
  await context.addInitScript(instrument);
  try {
    const home = await context.newPage();
    await home.goto(server.origin + "/");
    const cachesNow = () => home.evaluate(async () => {
      const all = {};
      for (const name of await caches.keys())
        all[name] = (await (await caches.open(name)).keys()).length;
      return all;
    });
    await home.evaluate(async (origin) => {
      const neighbour = await caches.open("cahier-de-textes");
      await neighbour.put("/cahier/devoirs.json", new Response("[]"));
      await neighbour.put("/cahier/emploi-du-temps.json", new Response("{}"));
      for (const [name, file] of [["velmorant5-00000000000000aa", "/velmorant5/velmorant5.wasm"],
                                  ["velmorant5-00000000000000bb", "/autre-dossier/velmorant5.wasm"]])
        await (await caches.open(name)).put(origin + file, new Response("an earlier build"));
    }, server.origin);

    const first = await visit(context, server.origin + school);
    const schoolCache = await keptHere(first.page);
    const cdp = await context.newCDPSession(first.page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, `not installable from /${schoolFolder}/: ` +
          JSON.stringify(installabilityErrors));
    await first.page.close();
    let seen = await visit(context, server.origin + beside);
    let besideCache = await keptHere(seen.page);
    await seen.page.close();
    let all = await cachesNow();
    check(all["cahier-de-textes"] === 2, `the neighbour's cache after both copies were kept: ${JSON.stringify(all)}`);
    check(all[schoolCache] && all[besideCache] && !("velmorant5-00000000000000aa" in all) &&
          all["velmorant5-00000000000000bb"] === 1, `the caches after both copies were kept: ${JSON.stringify(all)}`);

    // A new build in the second folder: kept whole, its old build deleted, nothing else.
    where.put("velmorant5", made[2]);
    seen = await visit(context, server.origin + beside);
    const registration = (scope) => home.evaluate(async (scope) => {
      const found = await navigator.serviceWorker.getRegistration(scope);
      return { waiting: Boolean(found.waiting), installing: Boolean(found.installing) };
    }, scope);
    await until("the new build was never fetched", async () => (await registration(server.origin + beside)).waiting);
    await seen.page.close();
    await until("the new build never took over", async () => {
      const { waiting, installing } = await registration(server.origin + beside);
      return !waiting && !installing;
    });
    seen = await visit(context, server.origin + beside);
    check(await seen.page.evaluate(() => window.pageBuild) === "newer", "the new build does not run");
    const newerCache = await keptHere(seen.page);
    await seen.page.close();
    all = await cachesNow();
    check(newerCache !== besideCache && !(besideCache in all) && all[newerCache] && all[schoolCache] &&
          all["cahier-de-textes"] === 2 && all["velmorant5-00000000000000bb"] === 1,
          `the caches after the new build was kept: ${JSON.stringify(all)}`);
    besideCache = newerCache;

    // The network cut, the browser's own cache emptied: both copies open and play.
    await server.stop();
    await context.setOffline(true);
    await (await context.newCDPSession(home)).send("Network.clearBrowserCache");
    for (const [address, build] of [[school, "first"], [beside, "newer"]]) {
      seen = await visit(context, server.origin + address);
      check(await seen.page.evaluate(() => window.pageBuild) === build, `offline, ${address} runs another build`);
      await playByKeyboard(seen.page);
      check(seen.complaints.length === 0, `offline, ${address}: the console says: ${seen.complaints.join("; ")}`);
      await seen.page.close();
    }
    console.log(`one origin: the neighbour's 2 entries kept, each copy its own cache ("${schoolCache}", ` +
                `"${besideCache}"), both played offline`);
  } finally {
    await context.close();
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
    for (const build of made)
      rmSync(build, { recursive: true, force: true });
    where.remove();
  }
});

process.exitCode = anyFailed() ? 1 : 0;
