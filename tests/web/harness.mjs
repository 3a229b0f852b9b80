// What the browser tests share: the page served from 127.0.0.1 by a server that records
// every request, Debian's Chromium driven through Playwright, and the window's places
// and pixels. The test build's hook (velmorantAnswers) tells a test the exercise drawn.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";

export const folder = process.argv[2]; // the page's folder, as the build gathered it
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// The window's texts where the program itself takes them from, and its boxes' names (in
// the order of the boxes) and places in its client area, in CSS pixels from the canvas's
// corner, read from the form (tests/form.py): places nouvelleConsigne, quitter,
// validerFirst, validerSecond, ok, boxes and boxInside (a point of each box clear of its
// text), ground; and rows, the top and bottom of validerFirst, result and advice.
export const texts = JSON.parse(readFileSync(path.join(source, "resources/owl_texts.json"), "utf8"));
export const { boxNames, places, rows } =
  JSON.parse(execFileSync("/usr/bin/python3", [path.join(source, "tests/form.py")], { encoding: "utf8" }));
// A text's first sentence, without its full stop, which a test waits for whatever
// follows it (and however a screen reader says the stop).
export const opening = (text) => /^[^.!?]*/.exec(text)[0].trim();
// The same as a regular expression, for what a screen reader says.
export const saying = (text) => new RegExp(text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));

// What the build writes from the program's own logic beside the page's folder
// (build/web/tests/answers.json for build/web/page-tests/velmorant5): every exercise's
// answers, and the pink of a box judged wrong (tests/answers_table.cpp).
let table;
export function programTable() {
  table ??= JSON.parse(readFileSync(path.resolve(folder, "../../tests/answers.json"), "utf8"));
  return table;
}
export const pink = () => programTable().errorMark;

export function check(condition, message) {
  if (!condition)
    throw new Error(message);
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".ico": "image/x-icon", ".txt": "text/plain; charset=utf-8", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

// Serves the page's folder on 127.0.0.1, as a school's static server would, less the
// files named in `missing`; `requests` lists every path asked for. A `compressing`
// server sends the folder's .br or .gz copy of a file to a browser that accepts it.
// The folder served can be changed (`server.root`), as a new build is put in place of
// the old, and the files named in `server.cut` break off halfway.
export async function serve({ missing = [], root = folder, compressing = false } = {}) {
  const requests = [];
  const served = { root, cut: [] };
  const server = http.createServer(async (request, response) => {
    const root = served.root;
    const url = new URL(request.url, "http://127.0.0.1");
    requests.push(url.pathname);
    const name = url.pathname === "/velmorant5/" ? "index.html" : url.pathname.replace(/^\/velmorant5\//, "");
    if (!url.pathname.startsWith("/velmorant5/") || name.includes("..") || missing.includes(name)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const accepted = String(request.headers["accept-encoding"] || "");
      let body;
      let encoding;
      for (const [coding, extension] of compressing ? [["br", ".br"], ["gzip", ".gz"]] : []) {
        if (body || !accepted.includes(coding))
          continue;
        body = await readFile(path.join(root, name + extension)).catch(() => undefined);
        encoding = body && coding;
      }
      body ??= await readFile(path.join(root, name));
      response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                                "Content-Length": body.length, ...(encoding && { "Content-Encoding": encoding }) });
      if (served.cut.includes(name) && request.method !== "HEAD") {
        response.write(body.subarray(0, body.length >> 1));
        setTimeout(() => response.destroy(), 100);
        return;
      }
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin, url: `${origin}/velmorant5/`, requests, close: () => server.close(), port: server.address().port,
    // Stopped at once, as a network cut would: the connections a browser keeps open too.
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
    get root() { return served.root; }, set root(folder) { served.root = folder; },
    get cut() { return served.cut; }, set cut(names) { served.cut = names; },
  };
}

// Debian's Chromium, headless; with `profile`, a browser context kept in that folder,
// as a pupil's browser keeps its profile (not a private window).
export async function launch(args = [], profile = undefined) {
  const options = {
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-quic", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader", ...args],
  };
  return profile ? chromium.launchPersistentContext(profile, options) : chromium.launch(options);
}

// Before the page's own scripts: the canvas keeps what it drew, so that tests can read
// its pixels; the program's module is kept where a test can reach it; animation frames
// are counted.
export function instrument() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    return getContext.call(this, type, { ...attributes, preserveDrawingBuffer: true });
  };
  let create;
  Object.defineProperty(window, "createQtAppInstance", {
    configurable: true,
    get: () => create && ((config) => create(config).then((module) => (window.velmorantModule = module))),
    set: (value) => (create = value),
  });
  window.animationFrames = 0;
  const requestAnimationFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => {
    window.animationFrames += 1;
    return requestAnimationFrame.call(window, callback);
  };
}

// A new browsing context on the page, waited for until the window is shown.
export async function open(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector("#screen.shown", { timeout: 60000 });
  await settle(page);
  return { context, page, errors };
}

// Lets the program handle what it was sent and the browser draw it.
export async function settle(page, frames = 4) {
  await page.evaluate((count) => new Promise((resolve) => {
    const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
    next(count);
  }), frames);
}

export async function canvasBox(page) {
  return page.locator("#screen canvas").boundingBox();
}

// Page coordinates of a place in the window's client area, scrolled by (dx, dy).
export async function at(page, [x, y]) {
  const box = await canvasBox(page);
  return [box.x + x, box.y + y];
}

// A tap at a place of the client area, wherever the window is scrolled.
export async function tap(page, [x, y]) {
  const box = await canvasBox(page);
  const { x: dx, y: dy } = await scrolled(page);
  await page.touchscreen.tap(box.x + x - dx, box.y + y - dy);
  await settle(page);
}

export async function click(page, place, options) {
  const [x, y] = await at(page, place);
  await page.mouse.click(x, y, options);
  await settle(page);
}

// The colours drawn at places of the client area, as [r, g, b].
export async function pixels(page, places) {
  await settle(page);
  return page.evaluate((points) => {
    const canvas = document.querySelector("#screen canvas");
    const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const out = new Uint8Array(4);
    return points.map(([x, y]) => {
      gl.readPixels(Math.round(x * ratio), canvas.height - 1 - Math.round(y * ratio), 1, 1, gl.RGBA,
                    gl.UNSIGNED_BYTE, out);
      return [out[0], out[1], out[2]];
    });
  }, places);
}

export const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 2);

// The exercise on screen, through the test build's hook: the five first-stage texts
// and the result.
export async function answers(page) {
  return page.evaluate(() => window.velmorantModule.velmorantAnswers());
}

// Runs a test's body with a browser and the server, and reports as CTest reads it.
export async function run(name, body, serverOptions) {
  const server = await serve(serverOptions);
  const browser = await launch();
  try {
    await body({ browser, server });
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`FAIL: ${name}: ${error.stack || error}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

// What the boxes hold, through the test build's hook.
export async function boxTexts(page) {
  return page.evaluate(() => window.velmorantModule.velmorantBoxTexts());
}

// How far the window is scrolled, and how far it can be.
export async function scrolled(page) {
  return page.evaluate(() => window.velmorantModule.velmorantScrolled());
}

// A copy of the page as another build would make it: its page script and its .wasm
// changed (the .wasm by a custom section, which the program does not read), and its
// service worker written anew by the build's own step.
export function otherBuild(name) {
  const made = mkdtempSync(path.join(tmpdir(), `velmorant5-${name}-`));
  cpSync(folder, made, { recursive: true });
  writeFileSync(path.join(made, "velmorant5-page.js"),
                readFileSync(path.join(made, "velmorant5-page.js"), "utf8") + `\nwindow.pageBuild = "${name}";\n`);
  const section = Buffer.concat([Buffer.from([15]), Buffer.from("velmorant-build"), Buffer.from(name)]);
  writeFileSync(path.join(made, "velmorant5.wasm"),
                Buffer.concat([readFileSync(path.join(made, "velmorant5.wasm")), Buffer.from([0, section.length]), section]));
  // Its compressed copies made again, as the build makes them (the page may fetch them).
  for (const file of ["velmorant5-page.js", "velmorant5.wasm"]) {
    const contents = readFileSync(path.join(made, file));
    writeFileSync(path.join(made, file + ".gz"), gzipSync(contents));
    writeFileSync(path.join(made, file + ".br"), brotliCompressSync(contents, {
      params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 5 } }));
  }
  execFileSync("cmake", [`-DFOLDER=${made}`, `-DTEMPLATE=${source}/web/page/velmorant5-sw.js.in`,
                         "-P", `${source}/cmake/offline-stamp.cmake`]);
  return made;
}

// A whole exercise from the keyboard, to the congratulations heard by screen readers.
export async function playByKeyboard(page) {
  await page.keyboard.press("Space"); // "Nouvelle consigne", where the focus starts
  await settle(page);
  const expected = await answers(page);
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.type(expected[i]);
    await page.keyboard.press("Tab");
  }
  await page.keyboard.press("Enter"); // "Valider"
  await settle(page);
  await page.keyboard.type(expected[5]);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.waitForFunction((start) => document.querySelector("[aria-live]")?.textContent.startsWith(start),
                             opening(texts.Congratulations), { timeout: 10000 });
}
