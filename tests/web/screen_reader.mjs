// A whole exercise played only through Chromium's accessibility tree, as a screen
// reader meets the page: controls found by role and French name, pressed, focused and
// typed into there, the owl's messages read from the live region; and a finger
// exploring the screen finds the box under it.
import { answers, boxNames, check, open, places, run, scrolled, settle, texts } from "./harness.mjs";

// What is seen says "double-clic"; what is heard names the wrong box and the help key.
const advice = texts.FirstStageErrorsHeard.replace("%1", boxNames[2]);
// A box's text as speech is given it: its minus signs real ones, an unspoken character
// after it (for the end of the text to be a line of its own).
const minus = (text) => text && text.replace(/-/g, "\u2212") + "\u200B";
// The sign box's help as heard: its lone hyphen a minus sign, and the hint on spaces.
const signHelp = texts.BoxHelp[2].replace("+ ou -", "+ ou \u2212") + texts.SpacesHint;
const congratulations = texts.Congratulations;
// A box's name as the tree gives it, whole.
const named = (box) => new RegExp(`^${boxNames[box]}$`);

// The page's accessibility tree over CDP: what a screen reader is given.
async function accessibility(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Accessibility.enable");
  await cdp.send("DOM.enable");
  const nodes = async () => (await cdp.send("Accessibility.getFullAXTree")).nodes.filter((node) => !node.ignored);
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
  const describe = (node) => ({
    role: node.role?.value, name: node.name?.value ?? "", description: node.description?.value ?? "",
    value: node.value?.value ?? "", focused: property(node, "focused") === true,
    invalid: property(node, "invalid"), readOnly: property(node, "readonly") === true,
    backendNodeId: node.backendDOMNodeId });
  const all = async () => (await nodes()).map(describe);
  // Waits for a node with this role and name (a regular expression) meeting `condition`.
  async function find(role, name, condition = () => true, what = `${role} ${name}`) {
    const deadline = Date.now() + 10000;
    for (;;) {
      const found = (await all()).find((node) => node.role === role && name.test(node.name) && condition(node));
      if (found)
        return found;
      if (Date.now() > deadline)
        throw new Error(`not in the accessibility tree: ${what}; it holds ${JSON.stringify(
          (await all()).filter((n) => n.name).map((n) => `${n.role} ${n.name}`))}`);
      await settle(page, 2);
    }
  }
  const call = async (node, body) => {
    const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backendNodeId });
    await cdp.send("Runtime.callFunctionOn", { objectId: object.objectId, functionDeclaration: body });
    await settle(page);
  };
  // Waits until the live region says `text`, as the accessibility tree gives it.
  async function announced(text) {
    const deadline = Date.now() + 10000;
    for (;;) {
      const tree = await nodes();
      const region = tree.find((node) => property(node, "live") === "polite");
      const said = tree.filter((node) => region && node.parentId === region.nodeId && node.role?.value === "StaticText")
        .map((node) => node.name?.value ?? "").join("");
      if (said === text)
        return;
      if (Date.now() > deadline)
        throw new Error(`not announced: ${text}; the live region says ${JSON.stringify(said)}`);
      await settle(page, 2);
    }
  }
  // Waits until the text boxes, in order, are `expected` ("name:readOnly" each); a box
  // the window hid may linger for a moment.
  async function boxes(what, expected) {
    const deadline = Date.now() + 10000;
    for (;;) {
      const found = (await all()).filter((node) => node.role === "textbox").map((node) => `${node.name}:${node.readOnly}`);
      if (JSON.stringify(found) === JSON.stringify(expected))
        return;
      if (Date.now() > deadline)
        throw new Error(`${what}: the boxes are ${JSON.stringify(found)}`);
      await settle(page, 2);
    }
  }
  return {
    find, announced, all, boxes,
    // A click on the element, kept or gone, as a screen reader holding it sends one.
    click: (node) => call(node, "function () { this.click(); }"),
    // A screen reader's press: the element focused, then activated.
    press: (node) => call(node, "function () { this.focus(); this.click(); }"),
    // A screen reader moving its focus onto a control.
    focus: (node) => call(node, "function () { this.focus(); }"),
    // The accessibility hit test a finger exploring the screen makes.
    at: async (x, y) => {
      const { backendNodeId } = await cdp.send("DOM.getNodeForLocation", { x: Math.round(x), y: Math.round(y) });
      return (await all()).find((node) => node.backendNodeId === backendNodeId);
    },
  };
}

// At rest the mirror costs nothing: no change to its elements, and, but for a caret's
// blinking (the window's own), no frame asked for.
async function atRest(page, when, caretBlinks = false) {
  await page.waitForTimeout(500); // an announcement's own moment
  const [changes, frames] = await page.evaluate(() => new Promise((resolve) => {
    let changed = 0;
    const observer = new MutationObserver((records) => (changed += records.length));
    observer.observe(document.getElementById("screen"), { subtree: true, childList: true, attributes: true,
                                                          characterData: true });
    const before = window.animationFrames;
    setTimeout(() => {
      observer.disconnect();
      resolve([changed, window.animationFrames - before]);
    }, 1500);
  }));
  check(changes === 0 && (caretBlinks || frames === 0), `at rest ${when}: ${changes} changes to the page, ${frames} animation frames`);
}

await run("Web.screen_reader", async ({ browser, server }) => {
  const { page, errors } = await open(browser, server.url);
  const tree = await accessibility(page);
  await tree.find("Canvas", /^Exercice VELMORANT 5ème$/);
  // Only what the window shows: no box, "Valider" nor "OK" before the first exercise.
  await tree.find("button", /^Quitter$/);
  const shown = (await tree.all()).filter((node) => ["textbox", "button"].includes(node.role)).map((node) => node.name);
  check(JSON.stringify(shown) === JSON.stringify(["Nouvelle consigne", "Quitter"]), `controls at the start: ${shown}`);

  await tree.press(await tree.find("button", /^Nouvelle consigne$/));
  const [factor, first, sign, , second, result] = await answers(page);
  // The focus follows the window into the first box, which tells the instruction.
  const instruction = await page.evaluate(() => window.velmorantModule.velmorantInstruction());
  const spoken = instruction.replace(/-/g, "\u2212");
  let box = await tree.find("textbox", named(0), (node) => node.focused, "the first box focused");
  check(box.description === `consigne : ${spoken}`, `the first box's description: ${box.description}`);
  check((await tree.find("StaticText", /./, (node) => node.name === spoken, "the instruction")).name === spoken,
        "the instruction is not read with its minus sign");
  await tree.find("StaticText", /^fois$/);

  // Each box found by its name, focused and typed into; the sign wrong.
  const wrongSign = sign === "-" ? "+" : "-";
  const typed = [[boxNames[0], factor], [boxNames[1], first], [boxNames[2], wrongSign], [boxNames[3], factor],
                 [boxNames[4], second]];
  for (const [name, text] of typed) {
    await tree.focus(await tree.find("textbox", new RegExp(`^${name}$`)));
    await page.keyboard.type(text);
    await tree.find("textbox", new RegExp(`^${name}$`), (n) => n.focused && n.value === minus(text), `${name} = ${text}`);
  }
  await tree.press(await tree.find("button", /^Valider$/));
  await tree.announced(advice);
  await tree.find("image", /^la chouette et sa bulle$/);
  box = await tree.find("textbox", named(2), (node) => node.invalid === "true", "signe invalid");
  check(box.description === "à corriger", `the pink box's description: ${box.description}`);
  check((await tree.find("textbox", named(1))).invalid === "false", "a right box is invalid");

  // Help by F1 in the pink box, announced.
  await tree.focus(box);
  await page.keyboard.press("F1");
  await tree.announced(signHelp);

  // Mend the sign: the result box opens, focused, with the instruction.
  await tree.focus(await tree.find("textbox", named(2)));
  await page.keyboard.type(sign);
  await tree.find("textbox", named(2), (node) => node.value === minus(sign), "the sign mended");
  await tree.press(await tree.find("button", /^Valider$/));
  box = await tree.find("textbox", named(5), (node) => node.focused, "the result box focused");
  check(box.description === `${texts.FirstStagePassedHeard} consigne : ${spoken}`,
        `the result box's description: ${box.description}`);
  // Read-only as each box is: the locked first stage, not the result box.
  await tree.boxes("the locked first stage and the open result box",
                   boxNames.map((name, box) => `${name}:${box < 5}`));
  check((await tree.find("textbox", named(2))).invalid === "false", "the mended box is still invalid");

  // The elements stay over the controls they stand for: "Valider" has moved down.
  const validerBox = await page.locator("button", { hasText: "Valider" }).boundingBox();
  const canvas = await page.locator("#screen canvas").boundingBox();
  check(Math.abs(validerBox.x + validerBox.width / 2 - canvas.x - places.validerSecond[0]) <= 2 &&
        Math.abs(validerBox.y + validerBox.height / 2 - canvas.y - places.validerSecond[1]) <= 2,
        `Valider's element is not over the button: ${JSON.stringify(validerBox)}`);

  // Touch exploration: what lies under a finger at a box's centre is that box.
  const [x, y] = places.boxes[5];
  const under = await tree.at(canvas.x + x, canvas.y + y);
  check(under?.role === "textbox" && under.name === boxNames[5],
        `under a finger on the result box: ${JSON.stringify(under)}`);

  await page.keyboard.type(result);
  await atRest(page, "with the caret in the result box", true);
  const valider = await tree.find("button", /^Valider$/);
  await tree.press(valider);
  await tree.announced(congratulations);
  // "Valider", hidden, presses nothing, even through an element a screen reader still held.
  await page.evaluate(() => {
    window.liveChanges = 0;
    new MutationObserver((records) => (window.liveChanges += records.length))
      .observe(document.querySelector("[aria-live]"), { subtree: true, childList: true, characterData: true });
  });
  await tree.click(valider);
  await page.waitForTimeout(500);
  check(await page.evaluate(() => window.liveChanges) === 0, "the hidden Valider was pressed");

  await atRest(page, "after the congratulations");

  // The next exercise: every box open again, none read-only.
  await tree.press(await tree.find("button", /^Nouvelle consigne$/));
  await tree.find("textbox", named(0), (node) => node.focused, "the first box focused");
  await tree.boxes("the next exercise's boxes, none read-only",
                   boxNames.slice(0, 5).map((name) => `${name}:false`));
  check(errors.length === 0, `page errors: ${errors}`);
});

// On a small screen the window scrolls; the elements follow what they stand for.
run("Web.screen_reader, scrolled", async ({ browser, server }) => {
  const { page } = await open(browser, server.url, { viewport: { width: 320, height: 240 } });
  const tree = await accessibility(page);
  await tree.press(await tree.find("button", /^Nouvelle consigne$/));
  await tree.find("textbox", named(0), (node) => node.focused, "the first box focused");
  await tree.focus(await tree.find("textbox", named(4))); // the window scrolls to show it whole
  await settle(page, 6);
  const { x: dx, y: dy } = await scrolled(page);
  check(dx > 0, "the window did not scroll to the last box");
  const canvas = await page.locator("#screen canvas").boundingBox();
  const field = await page.locator(`.mirror input[aria-label="${boxNames[4]}"]`).boundingBox();
  const [x, y] = places.boxes[4];
  check(Math.abs(field.x + field.width / 2 - (canvas.x + x - dx)) <= 2 &&
        Math.abs(field.y + field.height / 2 - (canvas.y + y - dy)) <= 2,
        `the field is not over its box once scrolled: ${JSON.stringify(field)}, scrolled by ${dx}, ${dy}`);
});
