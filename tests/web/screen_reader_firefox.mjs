// What Firefox tells screen readers of the page, read through AT-SPI as Orca reads it
// (tests/web/atspi_tree.py), along a whole play with the keyboard: the element standing
// for the window, and the roles, names, descriptions and states of the window's
// controls at each step, as Web.screen_reader reads them from Chromium's tree.
// Runs in a D-Bus session of its own, on a private display: on_display.sh.
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { expectedAnswers, readInstruction, shown, until } from "./engines.mjs";
import { boxNames, check, opening, serve, texts } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const tree = () => JSON.parse(execFileSync("/usr/bin/python3", [path.join(here, "atspi_tree.py"), "Firefox"],
                                           { encoding: "utf8" }));
// Waits until the tree's controls satisfy `condition`; gives them.
async function controls(what, condition) {
  let last;
  try {
    return await until(what, () => {
      last = tree();
      return last && condition(last.controls) && last.controls;
    }, 20);
  } catch (error) {
    throw new Error(`${error.message}; the tree: ${JSON.stringify(last?.controls.map(summary))}`);
  }
}
const summary = (node) => `${node.role} «${node.name}» [${node.states.filter((s) =>
  ["focused", "read only", "editable", "invalid entry"].includes(s)).join(", ")}] ${node.description}`;
const named = (list, name) => list.find((node) => node.name === name);
const has = (node, state) => node?.states.includes(state);
// (Firefox tells a read-only box by its lacking the "editable" state.)
const boxes = boxNames.slice(0, 5);
const [, , signBox, , , resultBox] = boxNames;

const server = await serve();
const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-firefox-"));
const firefox = await puppeteer.launch({ browser: "firefox", protocol: "webDriverBiDi", headless: false,
                                         executablePath: "/usr/bin/firefox-esr", userDataDir: profile,
                                         env: { ...process.env, GNOME_ACCESSIBILITY: "1" } });
try {
  const [page] = await firefox.pages();
  // Real keys, from the X server, into the window a pupil has in front of them.
  const keys = (...names) => execFileSync("xdotool", ["key", "--delay", "60", ...names]);
  const type = (text) => execFileSync("xdotool", ["type", "--delay", "60", text]);
  // The address typed and Enter, as a pupil opens it: the page then has the focus.
  execFileSync("xdotool", ["search", "--sync", "--name", "Mozilla Firefox", "windowactivate", "--sync"]);
  execFileSync("xdotool", ["key", "ctrl+l"]);
  execFileSync("xdotool", ["type", "--delay", "20", server.url]);
  execFileSync("xdotool", ["key", "Return"]);
  await until("the window was not shown", () => page.evaluate(new Function(shown)));

  // No control's element is ever moved in the page (a removal and an insertion, to a
  // screen reader): Orca takes a moved focused element for lost, moves on to the next
  // one in silence, and then says nothing when the focus arrives there.
  await page.evaluate(() => {
    window.movedControls = [];
    new MutationObserver((records) => {
      for (const record of records)
        for (const node of record.removedNodes)
          if (node.isConnected && node.tagName !== "DIV")
            window.movedControls.push(node.dataset.id);
    }).observe(document.querySelector(".mirror"), { childList: true });
  });

  // The window, for screen readers: an application named, said «exercice», French.
  let list = await controls("Nouvelle consigne focused", (list) => has(named(list, "Nouvelle consigne"), "focused"));
  const { exercise } = tree();
  check(exercise.role === "embedded" && exercise.name === "VELMORANT 5ème" &&
        exercise.attributes.roledescription === "exercice", `the window's element: ${JSON.stringify(exercise)}`);
  check(named(list, "Quitter")?.role === "push button", "no Quitter button");

  // A new exercise: the first box focused, telling the instruction; the five boxes open.
  keys("space");
  const instruction = await until("no instruction", () => page.evaluate(new Function(readInstruction)));
  const [answers, result] = expectedAnswers(instruction);
  const spoken = instruction.replace(/-/g, "\u2212");
  list = await controls("the first box focused", (list) => has(named(list, boxes[0]), "focused"));
  check(named(list, boxes[0]).description === `consigne : ${spoken}`,
        `the first box's description: ${named(list, boxes[0]).description}`);
  check(list.some((node) => node.text === spoken), `the instruction ${spoken} is not in the tree`);
  for (const box of boxes)
    check(named(list, box)?.role === "entry" && has(named(list, box), "editable") && !has(named(list, box), "read only"),
          `${box}: ${named(list, box) && summary(named(list, box))}`);

  // The sign wrong: the advice in the live region, the sign box invalid and said so.
  const wrongSign = answers[2] === "-" ? "+" : "-";
  for (const text of [answers[0], answers[1], wrongSign, answers[3], answers[4]]) {
    type(text);
    keys("Tab");
  }
  keys("Return");
  list = await controls("the sign box invalid", (list) => has(named(list, signBox), "invalid entry"));
  check(named(list, signBox).description === "à corriger", `the sign box's description: ${named(list, signBox).description}`);
  for (const box of boxes.filter((box) => box !== signBox))
    check(!has(named(list, box), "invalid entry"), `${box} told invalid`);
  const advice = texts.FirstStageErrorsHeard.replace("%1", signBox);
  await controls(`the advice told («${advice}»)`, (list) => list.some((node) => (node.text ?? "").startsWith(advice)));

  // Mended, a right first stage: the five boxes read-only, the result box focused, open,
  // telling the first stage's note and the instruction.
  keys("Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"); // OK, Valider, second terme, facteur, signe
  list = await controls("the sign box focused", (list) => has(named(list, signBox), "focused"));
  type(answers[2]);
  keys("Tab", "Tab", "Tab", "Return");
  list = await controls("the result box focused", (list) => has(named(list, resultBox), "focused"));
  check(named(list, resultBox).description === `${texts.FirstStagePassedHeard} consigne : ${spoken}`,
        `the result box's description: ${named(list, resultBox).description}`);
  check(has(named(list, resultBox), "editable") && !has(named(list, resultBox), "read only"), "the result box locked");
  for (const box of boxes)
    check(!has(named(list, box), "editable"), `the locked ${box}: ${summary(named(list, box))}`);

  // The result: the congratulations told; then the next exercise, every box open again.
  type(result);
  keys("Tab", "Return");
  await controls(`the congratulations told (a text beginning «${opening(texts.Congratulations)}»)`,
                 (list) => list.some((node) => (node.text ?? "").startsWith(opening(texts.Congratulations))));
  keys("Tab");
  await controls("Nouvelle consigne focused", (list) => has(named(list, "Nouvelle consigne"), "focused"));
  keys("space");
  list = await controls("the next exercise's first box focused", (list) => has(named(list, boxes[0]), "focused"));
  for (const box of boxes)
    check(has(named(list, box), "editable") && !has(named(list, box), "read only") && !named(list, box).text,
          `the next exercise's ${box}: ${summary(named(list, box))}`);
  const moved = await page.evaluate(() => window.movedControls);
  check(moved.length === 0, `controls moved in the page: ${moved}`);
  console.log("Web.screen_reader_firefox: passed");
} catch (error) {
  console.error(`FAIL: Web.screen_reader_firefox: ${error.stack || error}`);
  process.exitCode = 1;
} finally {
  await firefox.close();
  rmSync(profile, { recursive: true, force: true });
  server.close();
}
