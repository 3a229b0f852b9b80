// The exercise as a SCORM package in a learning platform: a platform page with a real
// SCORM runtime (scorm-again, as platforms and players use it) unpacks the package's
// zip, reads its manifest for the launch file and opens it in a frame, as Moodle does by
// default, or in a window of its own. In Chromium and Firefox ESR: a whole play, then
// what the runtime holds; a status already "completed" kept; a runtime that fails,
// throws or goes away changes nothing for the pupil; the package itself; and, in the
// frame, the keyboard's way in and the window's fit.
// Usage: on_display.sh learning_platform.mjs PAGE_FOLDER PACKAGES_FOLDER VERSION
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { readFile } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { anyFailed, attempt, expectedAnswers, owlSays as owlSaysIn, play, readInstruction, readOwl, shown, until,
         withWebKit } from "./engines.mjs";
import { boxNames, check, opening, texts } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [packages, version] = process.argv.slice(3);
const zipOf = (edition) => path.join(packages, `velmorant5-scorm${edition}-${version}.zip`);

// The platform's server: its page and runtime under /platform/, the package unpacked
// under /sco/, as a platform serves both from its own origin.
async function platformServer(edition) {
  const unpacked = mkdtempSync(path.join(tmpdir(), "velmorant5-sco-"));
  execFileSync("unzip", ["-q", zipOf(edition), "-d", unpacked]);
  // Each file as it is, with the platform's own list of types, which has no .wasm
  // (Moodle's): the program goes out as application/octet-stream, and uncompressed.
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".xml": "application/xml",
                  ".ico": "image/x-icon", ".png": "image/png" };
  const sent = []; // [path, bytes of body] for each answer, oldest first
  const files = {
    "/platform/platform.html": path.join(here, "platform/platform.html"),
    "/platform/scorm-again.js": path.join(here, "node_modules/scorm-again/dist/scorm-again.js"),
  };
  let saved = [];
  const server = http.createServer(async (request, response) => {
    const { pathname, searchParams } = new URL(request.url, "http://127.0.0.1");
    if (pathname === "/favicon.ico") // the platform's own, asked for by its page
      return response.writeHead(204).end();
    if (pathname === "/platform/save" && request.method === "POST") { // what the runtime saves, late
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        const calls = JSON.parse(body); // beacons may arrive out of order: the longest is the last
        if (calls.length > saved.length)
          saved = calls;
        setTimeout(() => response.writeHead(204).end(), Number(searchParams.get("ms")) || 0);
      });
      return;
    }
    const file = files[pathname] ?? (pathname.startsWith("/sco/") && !pathname.includes("..")
      ? path.join(unpacked, pathname.slice(5), pathname.endsWith("/") ? "index.html" : "") : null);
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                                "Content-Length": body.length });
      response.end(body);
      sent.push([pathname, request.method === "HEAD" ? 0 : body.length]);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: (query) => `http://127.0.0.1:${server.address().port}/platform/platform.html?${query}`,
    origin: `http://127.0.0.1:${server.address().port}`,
    saved: () => saved, // the calls the runtime last saved on the server
    sent: () => [...sent],
    close() {
      server.close();
      server.closeAllConnections();
      rmSync(unpacked, { recursive: true, force: true });
    },
  };
}

const browsers = {
  Chromium: () => puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--force-renderer-accessibility"] }),
  // In a window of its own on the private display: headless, Firefox has no WebGL here,
  // and the program then fails to draw.
  Firefox: () => puppeteer.launch({ browser: "firefox", protocol: "webDriverBiDi", headless: false,
                                    executablePath: "/usr/bin/firefox-esr" }),
};

// The platform's page opened with `query`, and the SCO once its window is shown: where
// its scripts run (`sco`), where keys and clicks go (`input`), what was said in the
// console or shown as an alert.
async function launch(browser, server, query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  const complaints = [];
  const listen = (target) => {
    target.on("console", (message) => ["error", "warn", "warning"].includes(message.type()) &&
                                      complaints.push(message.text()));
    target.on("pageerror", (error) => complaints.push(error.message));
    target.on("dialog", (dialog) => {
      complaints.push(`dialog: ${dialog.message()}`);
      dialog.dismiss();
    });
  };
  listen(page);
  const popup = query.includes("open=window") ? new Promise((resolve) => page.once("popup", resolve)) : null;
  await page.goto(server.url(query));
  let input = page;
  let sco;
  if (popup) {
    input = await popup;
    listen(input);
    sco = input.mainFrame();
  } else {
    await until("the SCO's frame never came", () => page.frames().find((frame) => frame.url().includes("/sco/")));
    sco = page.frames().find((frame) => frame.url().includes("/sco/"));
  }
  const run = (script) => sco.evaluate(new Function(script));
  await until("the exercise was not shown", () => run(`return document.querySelector("#screen.shown .mirror button") !== null;`));
  // What the pupil's browser received from the package for the exercise to start.
  const received = server.sent().filter(([file]) => file.startsWith("/sco/")).reduce((sum, [, bytes]) => sum + bytes, 0);
  return { page, input, sco, run, complaints, received };
}

// The page's element standing for the window's control: a button by its name, or the
// nth box.
const control = (session, which) => session.sco.evaluateHandle((which) => {
  const items = [...document.querySelectorAll(".mirror > *")];
  return typeof which === "number" ? items.filter((item) => item.matches("input"))[which]
                                   : items.find((item) => item.textContent === which);
}, which);
async function click(session, which) {
  const box = await (await control(session, which)).boundingBox();
  check(box, `${which} is not on screen`);
  await session.input.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
const focusedName = (session) => session.run(`const element = document.activeElement;
  return element?.getAttribute("aria-label") || element?.textContent || "";`);
const owlSays = (session, start) => owlSaysIn(session.run, start);

// The first stage row as the window shows it.
const row = (texts) => `${texts[0]}×${texts[1]}${texts[2]}${texts[3]}×${texts[4]}`;

// The five boxes typed from the first (`wrong`: the sign flipped), then "Valider": what
// was typed.
async function typeFirstStage(keys, boxes, wrong) {
  const typed = wrong ? boxes.map((text, i) => (i === 2 ? (text === "+" ? "-" : "+") : text)) : boxes;
  for (const text of typed) {
    await keys.type(text);
    await keys.press("Tab");
  }
  await keys.press("Enter");
  return typed;
}

// From "Valider", back to the sign's box, whose text Tab selects, mended, and on to
// "Valider" again.
async function mendSign(keys, boxes) {
  for (let i = 0; i < 3; ++i)
    await keys.down("Shift").then(() => keys.press("Tab")).then(() => keys.up("Shift"));
  await keys.type(boxes[2]);
  for (let i = 0; i < 3; ++i)
    await keys.press("Tab");
  await keys.press("Enter");
}

// An exercise shown, from the first box: the five boxes typed (`wrong`: with the sign
// flipped, then mended), "Valider", the result (`overlong`: first with 300 more
// characters), "Valider", to the congratulations.
// What the pupil wrote at each "Valider", as the row shows it.
async function playShown(session, wrong, overlong = false) {
  const keys = session.input.keyboard;
  const instruction = await until("no instruction", () => session.run(readInstruction));
  const [boxes, result] = expectedAnswers(instruction);
  const written = [row(await typeFirstStage(keys, boxes, wrong))];
  if (wrong) {
    await owlSays(session, opening(texts.FirstStageAdvice));
    await mendSign(keys, boxes);
    written.push(row(boxes));
  }
  await until("the first stage was not passed", async () =>
    (await focusedName(session)) === boxNames[5]).catch(async (error) => {
    const state = await session.run(`return [document.activeElement?.outerHTML.slice(0, 100),
      [...document.querySelectorAll(".mirror input")].map((e) => e.value).join("|"),
      document.querySelector("[aria-live]")?.textContent];`);
    throw new Error(`${error.message}: ${JSON.stringify(state)} expected ${boxes}`);
  });
  if (overlong) { // a result longer than the runtime takes, judged wrong, then mended
    await keys.type(result + "0".repeat(300));
    await keys.press("Tab");
    await keys.press("Enter");
    written.push(result + "0".repeat(300));
    await owlSays(session, opening(texts.SecondStageAdvice));
    await keys.down("Shift").then(() => keys.press("Tab")).then(() => keys.up("Shift"));
  }
  await keys.type(result);
  await keys.press("Tab");
  await keys.press("Enter");
  written.push(result);
  await owlSays(session, opening(texts.Congratulations));
  return { instruction, boxes: row(boxes), result, written };
}

// Until the focus is on the control named `name`, looked at as often as the page lets
// a test look, so that the pupil types the moment it gets there.
async function soon(session, name) {
  const deadline = Date.now() + 30000;
  let seen;
  while ((seen = await focusedName(session)) !== name) {
    if (Date.now() > deadline) {
      const boxes = await session.run(`return [...document.querySelectorAll(".mirror input")].map((e) => e.value);`);
      throw new Error(`the focus never reached ${name}: last on "${seen}", the boxes ${JSON.stringify(boxes)}, ` +
                      `the owl: "${await session.run(readOwl)}"`);
    }
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

// The exercise just shown, typed at once as each box gets the focus (`wrong`: the first
// stage's sign flipped, and mended at once), up to the congratulations, or (`halfway`)
// up to the result's first half. What the pupil typed at each "Valider", and whether it
// was right.
async function playAtOnce(session, wrong, halfway = false) {
  const keys = session.input.keyboard;
  await soon(session, boxNames[0]);
  const [boxes, result] = expectedAnswers(await session.run(readInstruction));
  const presses = [{ typed: row(await typeFirstStage(keys, boxes, wrong)), right: !wrong }];
  if (wrong) {
    await mendSign(keys, boxes);
    presses.push({ typed: row(boxes), right: true });
  }
  await soon(session, boxNames[5]);
  if (halfway) {
    await keys.type(result.slice(0, result.length >> 1));
    return presses;
  }
  await keys.type(result);
  await keys.press("Tab");
  await keys.press("Enter");
  presses.push({ typed: result, right: true });
  await owlSays(session, opening(texts.Congratulations));
  return presses;
}

// The whole play: Tab from the platform's page into the exercise (in a frame) or the
// focus where the page puts it (a window of its own), then a first exercise with one
// wrong box mended, a second one right at once, "Quitter".
async function wholePlay(session, inFrame) {
  if (inFrame) {
    await session.page.focus("#cours");
    await session.page.keyboard.press("Tab");
    if (process.env.DEBUG_FOCUS) {
      await new Promise((r) => setTimeout(r, 1000));
      console.log("top:", await session.page.evaluate(() => document.activeElement?.outerHTML.slice(0, 80)),
                  "frame:", await session.run(`return document.activeElement?.outerHTML.slice(0, 120)`),
                  "hasFocus:", await session.run(`return document.hasFocus()`));
    }
  }
  await until("Nouvelle consigne never had the focus", async () => (await focusedName(session)) === "Nouvelle consigne");
  await session.input.keyboard.press(" ");
  const first = await playShown(session, true);
  await click(session, "Nouvelle consigne");
  await until("the second exercise was not shown", async () => (await session.run(readInstruction)) &&
    (await focusedName(session)) !== "Nouvelle consigne" && !(await session.run(readOwl)));
  const second = await playShown(session, false);
  await click(session, "Quitter");
  await until("the closing message never came", () => session.run(
    `return !document.getElementById("closed").hidden;`));
  return [first, second];
}

// What the SCO told the runtime: the last value set for each element, and the calls.
async function told(session) {
  const calls = await session.page.evaluate(() => window.told);
  const values = {};
  for (const [call, element, value] of calls)
    if (call === "set")
      values[element] = value;
  return { calls, values, count: (call) => calls.filter(([name]) => name === call).length };
}

const formats = {
  12: { status: "cmi.core.lesson_status", raw: "cmi.core.score.raw", min: "cmi.core.score.min", max: "cmi.core.score.max",
        location: "cmi.core.lesson_location", session: "cmi.core.session_time", response: "student_response",
        time: "time", wrong: "wrong", timeFormat: /^\d\d:\d\d:\d\d$/, span: /^\d{4}:\d\d:\d\d\.\d\d$/ },
  2004: { status: "cmi.completion_status", raw: "cmi.score.raw", min: "cmi.score.min", max: "cmi.score.max",
          location: "cmi.location", session: "cmi.session_time", response: "learner_response", time: "timestamp",
          wrong: "incorrect", timeFormat: /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/, span: /^PT(\d+H)?(\d+M)?[\d.]+S$/ },
};

// What a whole play must have told: the status, the score by hand (of the four stages
// of the two finished exercises, three were right at the first "Valider": 75), the
// count, one interaction per "Valider", the session's time, its commits and its end.
function checkWholePlay(edition, { calls, values, count }, played) {
  const f = formats[edition];
  const at = (element) => values[element];
  check(count("initialize") === 1 && count("finish") === 1 && calls.at(-1)[0] === "finish",
        `initialize ${count("initialize")}, finish ${count("finish")}, last ${calls.at(-1)}`);
  const statuses = calls.filter(([call, element]) => call === "set" && element === f.status).map(([, , value]) => value);
  check(statuses.join() === "incomplete,completed", `statuses set: ${statuses}`);
  if (edition === 2004)
    check(at("cmi.success_status") === "passed" && at("cmi.score.scaled") === "0.75",
          `success ${at("cmi.success_status")}, scaled ${at("cmi.score.scaled")}`);
  check(at(f.raw) === "75" && at(f.min) === "0" && at(f.max) === "100",
        `score ${at(f.raw)} in ${at(f.min)}–${at(f.max)}`);
  check(at(f.location) === "exercices terminés : 2", `count: ${at(f.location)}`);
  check(f.span.test(at(f.session)), `session time ${at(f.session)}`);
  const [first, second] = played;
  const expected = [
    ["exercice-1-etape-1-essai-1", first.written[0], first.boxes, f.wrong],
    ["exercice-1-etape-1-essai-2", first.written[1], first.boxes, "correct"],
    ["exercice-1-etape-2-essai-1", first.written[2], first.result, "correct"],
    ["exercice-2-etape-1-essai-1", second.written[0], second.boxes, "correct"],
    ["exercice-2-etape-2-essai-1", second.written[1], second.result, "correct"],
  ];
  expected.forEach(([id, response, pattern, result], n) => {
    const i = `cmi.interactions.${n}`;
    const seen = [at(`${i}.id`), at(`${i}.${f.response}`), at(`${i}.correct_responses.0.pattern`), at(`${i}.result`)];
    check(JSON.stringify(seen) === JSON.stringify([id, response, pattern, result]) &&
          at(`${i}.type`) === "fill-in" && f.timeFormat.test(at(`${i}.${f.time}`)) && f.span.test(at(`${i}.latency`)),
          `interaction ${n}: ${JSON.stringify(Object.entries(values).filter(([key]) => key.startsWith(i + ".")))}`);
  });
  check(!(`cmi.interactions.5.id` in values), "more interactions than presses of Valider");
  // A commit after each interaction, so that a closed tab loses nothing already told.
  const commitsAfterInteractions = calls.filter(([call], n) => call === "commit" &&
    calls.slice(0, n).some(([c, element]) => c === "set" && /interactions\.\d+\.result$/.test(element))).length;
  check(commitsAfterInteractions >= expected.length, `${commitsAfterInteractions} commits after interactions`);
  // Read from the platform: only the status and the count of interactions.
  const read = [...new Set(calls.filter(([call]) => call === "get").map(([, element]) => element))];
  check(read.every((element) => [f.status, "cmi.core.lesson_status", "cmi.interactions._count"].includes(element)),
        `read from the platform: ${read}`);
  return values;
}

for (const [name, start] of Object.entries(browsers)) {
  const browser = await start();
  try {
    for (const [edition, open] of [[12, "frame"], [2004, "frame"], [12, "window"]]) {
      await attempt(`Web.learning_platform, ${name}, SCORM ${edition} in a ${open}`, async () => {
        const server = await platformServer(edition);
        try {
          const session = await launch(browser, server, `edition=${edition}&open=${open}`);
          const played = await wholePlay(session, open === "frame");
          await until("the session never ended", async () => (await told(session)).count("finish") > 0);
          const values = checkWholePlay(edition, await told(session), played);
          check(session.received <= 3.0e6, `${session.received} bytes received for the exercise to start`);
          console.log(`${name}, SCORM ${edition} in a ${open}: ${session.received} bytes received for the ` +
                      "exercise to start, every file sent as it is");
          check(session.complaints.length === 0, `the console says: ${session.complaints}`);
          // Launched by a platform, the page keeps nothing on the platform's origin (where
          // it would, it begins once the browser is idle).
          const kept = await session.run(`return new Promise((idle) => requestIdleCallback(() => setTimeout(idle, 1000)))
            .then(() => Promise.all([navigator.serviceWorker.getRegistrations(), caches.keys()]))
            .then(([workers, names]) => workers.length + names.length);`);
          check(kept === 0, "something was kept on the platform's origin");
          if (open === "frame" && name === "Chromium" && edition === 12)
            console.log(`the runtime's data after a whole play (${name}, SCORM ${edition}):\n` +
                        Object.entries(values).map(([key, value]) => `  ${key} = ${value}`).join("\n"));
          await session.page.close();
        } finally {
          server.close();
        }
      });
    }

    // A platform whose runtime blocks the page at each call, as a synchronous save to a
    // slow server does (Moodle's Commit): a pupil who types each answer the moment its
    // box has the focus, through two exercises with a wrong first stage, keeps every key,
    // and every press is saved on the platform's server before the page is gone, left by
    // Quitter or by the platform's own exit in the middle of a stage.
    for (const leaving of ["Quitter", "the platform's exit"])
      await attempt(`Web.learning_platform, ${name}, a runtime that blocks 300 ms at each call, left by ${leaving}`,
                    async () => {
        const server = await platformServer(12);
        try {
          const session = await launch(browser, server, "edition=12&open=frame&block=300");
          await session.page.focus("#cours");
          await session.page.keyboard.press("Tab");
          await soon(session, "Nouvelle consigne");
          await session.input.keyboard.press(" ");
          const presses = [...await playAtOnce(session, true)];
          await click(session, "Nouvelle consigne");
          if (leaving === "Quitter") {
            presses.push(...await playAtOnce(session, false));
            await click(session, "Quitter");
          } else {
            presses.push(...await playAtOnce(session, false, true));
            await session.page.goto(`${server.origin}/platform/course`); // the platform's "Exit activity"
          }
          const saved = await until(() => `the platform's server never had the session's end: it has ${JSON.stringify(server.saved().slice(-4))} (${server.saved().length} calls)`,
                                    () => server.saved().some(([call]) => call === "finish") && server.saved(), 60);
          const values = {};
          for (const [call, element, value] of saved)
            if (call === "set")
              values[element] = value;
          const told = presses.map((_, n) => [values[`cmi.interactions.${n}.student_response`],
                                              values[`cmi.interactions.${n}.result`]]);
          check(JSON.stringify(told) === JSON.stringify(presses.map(({ typed, right }) =>
                  [typed, right ? "correct" : "wrong"])) && !(`cmi.interactions.${presses.length}.id` in values),
                `typed ${JSON.stringify(presses)}, saved ${JSON.stringify(told)}`);
          check(saved.at(-1)[0] === "finish" && saved.filter(([call]) => call === "finish").length === 1,
                `the saved calls end with ${JSON.stringify(saved.slice(-3))}`);
          console.log(`${name}, blocked 300 ms at each of ${saved.length} calls, left by ${leaving}: ` +
                      `${presses.map(({ typed }) => typed).join(" ")} typed, received and saved`);
          await session.page.close();
        } finally {
          server.close();
        }
      });

    // A status the platform already holds as completed stays so through a visit that
    // finishes no exercise.
    for (const edition of [12, 2004])
      await attempt(`Web.learning_platform, ${name}, SCORM ${edition} completed before`, async () => {
        const server = await platformServer(edition);
        try {
          const session = await launch(browser, server, `edition=${edition}&open=frame&completed=1`);
          await click(session, "Quitter");
          await until("the session never ended", async () => (await told(session)).count("finish") > 0);
          // The frame then removed, as a platform closes its player: no second end.
          await session.page.evaluate(() => document.getElementById("sco").remove());
          const { values, count } = await told(session);
          check(count("finish") === 1, `the session ended ${count("finish")} times`);
          const status = formats[edition].status;
          check(!(status in values) && (await session.page.evaluate((element) => window.runtime.getCMIValue(element),
                                                                     status)) === "completed",
                `the status after a visit with nothing finished: ${values[status]}`);
          await session.page.close();
        } finally {
          server.close();
        }
      });
  } finally {
    await browser.close();
  }
}

// A page left without "Quitter" (the platform's frame closed, another page opened): the
// session still ends, once, with what was done committed; an answer too long for the
// runtime is told cut.
await attempt("Web.learning_platform, Chromium, left without Quitter", async () => {
  const browser = await browsers.Chromium();
  const server = await platformServer(12);
  try {
    const session = await launch(browser, server, "edition=12&open=frame");
    await session.page.focus("#cours");
    await session.page.keyboard.press("Tab");
    await until("Nouvelle consigne never had the focus", async () => (await focusedName(session)) === "Nouvelle consigne");
    await session.input.keyboard.press(" ");
    const played = await playShown(session, false, true);
    await session.page.evaluate(() => document.getElementById("sco").remove());
    const { calls, values, count } = await told(session);
    // An answer longer than SCORM 1.2's 255 characters is cut, not refused.
    const long = values["cmi.interactions.1.student_response"];
    check(long === played.written[1].slice(0, 255) && values["cmi.interactions.1.result"] === "wrong",
          `the overlong answer told as ${long?.length} characters: ${long}`);
    check(count("finish") === 1 && calls.at(-1)[0] === "finish" && calls.at(-2)[0] === "commit",
          `the end: ${JSON.stringify(calls.slice(-3))}`);
    check(values["cmi.core.lesson_status"] === "completed" && values["cmi.core.score.raw"] === "50",
          `status ${values["cmi.core.lesson_status"]}, score ${values["cmi.core.score.raw"]}`);
  } finally {
    server.close();
    await browser.close();
  }
});

// The platform's faults never reach the pupil: a whole exercise still plays to the
// congratulations, with no alert and nothing on screen but the exercise; what could not
// be told is said once in the console at most.
{
  const browser = await browsers.Chromium();
  try {
    for (const fault of ["false", "throws", "removed"])
      await attempt(`Web.learning_platform, Chromium, a runtime that ${fault === "removed" ? "goes away" : fault === "false"
        ? "answers false" : "throws"}`, async () => {
        const server = await platformServer(12);
        try {
          const session = await launch(browser, server, `edition=12&open=frame&fault=${fault}`);
          await session.page.focus("#cours");
          await session.page.keyboard.press("Tab");
          await until("Nouvelle consigne never had the focus", async () =>
            (await focusedName(session)) === "Nouvelle consigne");
          await session.input.keyboard.press(" ");
          await playShown(session, true);
          await click(session, "Quitter");
          await until("the closing message never came", () => session.run(
            `return !document.getElementById("closed").hidden;`));
          const onScreen = await session.run(`return [...document.querySelectorAll(".message")]
            .filter((message) => !message.hidden).map((message) => message.id);`);
          check(onScreen.join() === "closed", `on screen: ${onScreen}`);
          const noted = session.complaints.filter((text) => !text.startsWith("dialog"));
          check(noted.length <= 1 && session.complaints.length === noted.length,
                `the console and alerts: ${session.complaints}`);
          console.log(`a runtime that ${fault}: played to the congratulations; console: ${noted[0] ?? "nothing"}`);
          await session.page.close();
        } finally {
          server.close();
        }
      });

    // In the platform's frame of 800 × 500: the window fits it, and Tab from the
    // platform's own first control reaches "Nouvelle consigne", as the accessibility
    // tree tells a screen reader.
    await attempt("Web.learning_platform, Chromium, in the platform's frame", async () => {
      const server = await platformServer(12);
      try {
        const session = await launch(browser, server, "edition=12&open=frame");
        const fit = await session.run(`const canvas = document.querySelector("#screen canvas").getBoundingClientRect();
          return { width: innerWidth, height: innerHeight, right: canvas.right, bottom: canvas.bottom,
                   left: canvas.left, top: canvas.top };`);
        check(fit.width === 800 && fit.height === 500 && fit.left >= 0 && fit.top >= 0 && fit.right <= 800 &&
              fit.bottom <= 500, `the window in the frame: ${JSON.stringify(fit)}`);
        await session.page.focus("#cours");
        await session.page.keyboard.press("Tab");
        await until("Nouvelle consigne never had the focus", async () => (await focusedName(session)) === "Nouvelle consigne");
        const focusedIn = (node) => node.focused ? node : (node.children || []).map(focusedIn).find(Boolean);
        const focused = focusedIn(await session.page.accessibility.snapshot({ interestingOnly: false,
                                                                             includeIframes: true }));
        check(focused?.role === "button" && focused.name === "Nouvelle consigne" && focused.focused,
              `the accessibility tree says: ${JSON.stringify(focused)}`);
        console.log(`in the frame: the window at ${fit.right - fit.left} × ${fit.bottom - fit.top}; Tab from the ` +
                    `platform reaches ${focused.role} "${focused.name}"`);
        await session.page.close();
      } finally {
        server.close();
      }
    });
  } finally {
    await browser.close();
  }
}

// The package's page in WebKit (Safari's engine), its files sent as the platform sends
// them: it starts from what it decodes itself, and plays.
await attempt("Web.learning_platform, WebKit, the package's files sent as they are", () => withWebKit(async (browser) => {
  const server = await platformServer(12);
  try {
    await browser.open(`${server.origin}/sco/index.html`);
    await until("the exercise was not shown", () => browser.run(shown));
    const received = server.sent().reduce((sum, [, bytes]) => sum + bytes, 0);
    const instruction = await play(browser);
    check(received <= 3.0e6, `${received} bytes received for the exercise to start: ${JSON.stringify(server.sent())}`);
    console.log(`WebKit: ${received} bytes received for the exercise to start, every file sent as it is; ` +
                `played ${instruction} to the congratulations`);
  } finally {
    server.close();
  }
}));

// The packages: the manifest well-formed, at the zip's root, naming a launch file that
// is there, and listing exactly the zip's files.
for (const edition of [12, 2004])
  await attempt(`Web.learning_platform, the SCORM ${edition} package`, async () => {
    const zipped = execFileSync("unzip", ["-Z1", zipOf(edition)], { encoding: "utf8" }).split("\n").filter(Boolean);
    check(zipped.includes("imsmanifest.xml"), `no imsmanifest.xml at the root: ${zipped}`);
    const manifest = execFileSync("unzip", ["-p", zipOf(edition), "imsmanifest.xml"], { encoding: "utf8" });
    const parsed = JSON.parse(execFileSync("python3", ["-c", `
import json, sys, xml.etree.ElementTree as tree
root = tree.fromstring(sys.stdin.read())
resources = [e for e in root.iter() if e.tag.endswith("}resource")]
items = [e for e in root.iter() if e.tag.endswith("}item")]
titles = [e.text for e in root.iter() if e.tag.endswith("}title") and e.text]
print(json.dumps({"resources": len(resources), "items": len(items), "titles": titles,
                  "href": resources[0].get("href"),
                  "sco": [v for k, v in resources[0].attrib.items() if k.lower().endswith("scormtype")],
                  "files": [f.get("href") for f in resources[0] if f.tag.endswith("}file")]}))`],
                                           { input: manifest, encoding: "utf8" }));
    check(parsed.resources === 1 && parsed.items === 1 && parsed.sco.join() === "sco" &&
          parsed.titles.includes("VELMORANT 5ème"), `the manifest: ${JSON.stringify(parsed)}`);
    check(zipped.includes(parsed.href), `the launch file ${parsed.href} is not in the zip`);
    const listed = [...parsed.files].sort();
    const files = zipped.filter((file) => file !== "imsmanifest.xml").sort();
    check(JSON.stringify(listed) === JSON.stringify(files), `listed ${listed}\nzipped ${files}`);
    console.log(`SCORM ${edition}: ${files.length} files, all listed, launch file ${parsed.href}`);
  });

process.exitCode = anyFailed() ? 1 : 0;
