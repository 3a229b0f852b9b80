// The two engines besides Chromium that pupils meet, each driven by its own WebDriver:
// Firefox (Debian's ESR, over WebDriver BiDi, headless) and WebKit (Safari's engine:
// WebKitGTK's MiniBrowser over WebDriver, on the private display that
// tests/display/display.sh gives). A test gets one `browser` with the same few verbs in
// both, and reads the exercise from the page's elements for screen readers, as any
// engine shows them.
import puppeteer from "puppeteer-core";
import { Builder } from "selenium-webdriver";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { boxNames, check, opening, programTable, texts } from "./harness.mjs";

// The five first-stage texts and the result of an instruction k(a±b), as shown.
export function expectedAnswers(instruction) {
  const answers = programTable().exercises[instruction.replace(/\u2212/g, "-")];
  check(answers, `not an instruction the program draws: ${instruction}`);
  return [answers.slice(0, 5), answers[5]];
}

// Until the owl's words begin with `start`, read by `read(readOwl)`; fails saying what it
// said instead, as soon as it has said the same other thing for 10 s (a changed text
// fails at once, not at the end of the wait).
export async function owlSays(read, start) {
  let other = { said: null, since: 0 };
  return until(async () => `the owl never said "${start}…": it said "${await read(readOwl)}"`, async () => {
    const said = await read(readOwl);
    if (said.startsWith(start))
      return true;
    if (said !== other.said)
      other = { said, since: Date.now() };
    else if (said && Date.now() - other.since > 10000)
      check(false, `the owl said "${said}", not "${start}…"`);
    return false;
  });
}

// In the page: the instruction and the owl's words, from the elements over the window.
export const readInstruction = `return [...document.querySelectorAll(".mirror > *")].map((e) => e.textContent)
  .find((text) => /^\\d+\\(.+\\)$/.test(text)) ?? null;`;
export const readOwl = `return document.querySelector("[aria-live]")?.textContent ?? "";`;
export const shown = `return document.querySelector("#screen.shown .mirror button") !== null;`;
// Until the program is kept whole on the device (its service worker active).
export const keptScript = `const done = arguments[arguments.length - 1];
  navigator.serviceWorker.ready.then(() => caches.keys()).then((names) => done(names.join(",")),
                                                              (error) => done("failed: " + error));`;

// Waits until `condition()` holds, and fails saying `what` (a text, or a function that
// tells what it saw last).
export async function until(what, condition, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value)
      return value;
    if (Date.now() >= deadline)
      check(false, typeof what === "function" ? await what() : what);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// A whole exercise from the keyboard: the focus starts on "Nouvelle consigne".
export async function play(browser) {
  await browser.keys("Space");
  const instruction = await until("no instruction", () => browser.run(readInstruction));
  const [boxes, result] = expectedAnswers(instruction);
  for (const text of boxes) {
    await browser.type(text);
    await browser.keys("Tab");
  }
  await browser.keys("Enter"); // "Valider"
  await until("the first stage was not passed", async () => (await browser.run(readInstruction)) &&
    (await browser.run(`return document.activeElement?.getAttribute("aria-label") ?? "";`)) ===
      boxNames[5]);
  await browser.type(result);
  await browser.keys("Tab");
  await browser.keys("Enter");
  await owlSays(browser.run, opening(texts.Congratulations));
  return instruction;
}


let failed = false;
// Runs one case and reports it as CTest reads it; `failed()` tells whether any failed.
// TEST_CASES, a regular expression, runs only the cases whose names it matches.
export async function attempt(name, body) {
  if (process.env.TEST_CASES && !new RegExp(process.env.TEST_CASES).test(name))
    return;
  try {
    await body();
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`FAIL: ${name}: ${error.stack || error}`);
    failed = true;
  }
}
export const anyFailed = () => failed;

// Firefox with a profile of its own, for `body(browser)`.
export async function withFirefox(body) {
  const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-firefox-"));
  const firefox = await puppeteer.launch({ browser: "firefox", protocol: "webDriverBiDi", headless: true,
                                           executablePath: "/usr/bin/firefox-esr", userDataDir: profile });
  try {
    const page = await firefox.newPage();
    const complaints = [];
    page.on("console", (message) => ["error", "warn"].includes(message.type()) && complaints.push(message.text()));
    page.on("pageerror", (error) => complaints.push(error.message));
    await body({
      open: (url) => page.goto(url),
      run: (script) => page.evaluate(new Function(script)),
      runAsync: (script) => page.evaluate(`new Promise((resolve) => (function () { ${script} })(resolve))`),
      keys: (key) => page.keyboard.press(key === "Space" ? " " : key),
      type: (text) => page.keyboard.type(text),
      complaints,
    });
  } finally {
    await firefox.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// WebKit's MiniBrowser under its WebDriver, for `body(browser)`.
export async function withWebKit(body) {
  const port = 4444 + (process.pid % 1000);
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  try {
    await until("WebKitWebDriver did not start", () => new Promise((resolve) => {
      const socket = connect(port, "127.0.0.1", () => resolve(socket.end() && true));
      socket.on("error", () => resolve(false));
    }), 20);
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({ browserName: "MiniBrowser", "webkitgtk:browserOptions": {
        binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] } })
      .build();
    try {
      const send = (keys) => driver.actions().sendKeys(keys).perform();
      const named = { Space: " ", Tab: "\uE004", Enter: "\uE007" };
      await body({
        open: (url) => driver.get(url),
        run: (script) => driver.executeScript(script),
        runAsync: (script) => driver.executeAsyncScript(script),
        keys: (key) => send(named[key]),
        type: (text) => send(text),
      });
    } finally {
      await driver.quit();
    }
  } finally {
    driverProcess.kill();
  }
}
