// The page on a phone held upright and on a tablet: the window at the screen's size with
// scroll bars on the phone, whole and sharp on the tablet, driven by touch: a swipe scrolls
// the window (and a fling glides on) while the page stays still, a tap into a
// box, or one after which the flow put the focus into a box, calls for the device's
// keyboard, a tap that leaves no box to type into sends it away, and text reaches the
// box whether it comes as key presses or inserted without them, as phone keyboards
// deliver it.
import { answers, boxTexts, canvasBox, check, open, places, pixels, rows, run, same, scrolled, settle, tap } from "./harness.mjs";

const phones = {
  iPhone: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
          "Version/17.0 Mobile/15E148 Safari/604.1",
  Android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
           "Chrome/126.0.0.0 Mobile Safari/537.36",
};

// A finger put down at a place of the client area as it is in view, dragged by
// (dx, dy) and lifted, after a rest that lets the window stop with it unless `fling`.
async function swipe(page, [x, y], [dx, dy], { fling = false } = {}) {
  const box = await canvasBox(page);
  const cdp = await page.context().newCDPSession(page);
  const at = (step) => [{ x: box.x + x + (dx * step) / 10, y: box.y + y + (dy * step) / 10 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let step = 1; step <= 10; ++step)
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(step) });
  if (!fling)
    await page.waitForTimeout(200);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  await settle(page);
}

// A word typed through an input method, as a phone's keyboard composes it letter by
// letter and then commits it; the field that took it must be left empty, or the
// keyboard would go on working on stale words (and could insert one again).
async function compose(page, word) {
  const cdp = await page.context().newCDPSession(page);
  for (let length = 1; length <= word.length; ++length)
    await cdp.send("Input.imeSetComposition", { text: word.slice(0, length), selectionStart: length,
                                                selectionEnd: length });
  await cdp.send("Input.insertText", { text: word });
  await cdp.detach();
  await settle(page);
  const left = await page.evaluate(() => document.activeElement?.value ?? document.activeElement?.textContent);
  check(!left, `after an input method's word "${word}", its field still holds "${left}"`);
}

// Whether the page itself has stayed still under the finger: not scrolled, not zoomed.
const pageStill = (page) => page.evaluate(() =>
  window.visualViewport.scale === 1 && window.scrollX === 0 && window.scrollY === 0 &&
  window.visualViewport.offsetLeft === 0 && window.visualViewport.offsetTop === 0);

// Whether the element with the page's focus would bring up a phone's keyboard.
const keyboardCalledFor = (page) => page.evaluate(() => {
  const element = document.activeElement;
  const editable = element && (element.isContentEditable || element.tagName === "INPUT");
  return Boolean(editable && element.inputMode !== "none");
});

await run("Web.phone_and_tablet", async ({ browser, server }) => {
  for (const [name, userAgent] of Object.entries(phones)) {
    const { page, context, errors } = await open(browser, server.url, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, userAgent });
    const box = await canvasBox(page);
    check(box.width === 390 && box.height === 609, `${name}: the window is ${box.width} x ${box.height}`);
    let view = await scrolled(page);
    // "Quitter" runs past the screen's edge: a swipe brings it, and a fling glides on
    // after the finger has left.
    await swipe(page, [300, 420], [-300, 0]);
    check((await scrolled(page)).x === view.maxX && 617 <= view.maxX + 390,
          `${name}: a swipe did not bring Quitter into view (${(await scrolled(page)).x})`);
    await swipe(page, [100, 420], [80, 0], { fling: true });
    const lifted = await scrolled(page);
    await page.waitForTimeout(300);
    check((await scrolled(page)).x < lifted.x, `${name}: a fling stopped with the finger (${lifted.x})`);
    await swipe(page, [100, 420], [300, 0]);
    view = await scrolled(page);
    check(view.x === 0, `${name}: a swipe back left the window at ${view.x}`);
    check(view.maxX > 0 && view.maxY === 0, `${name}: scroll range ${view.maxX}, ${view.maxY}`);

    await tap(page, places.nouvelleConsigne);
    const expected = await answers(page);
    check(await keyboardCalledFor(page), `${name}: "Nouvelle consigne" put the focus into a box, not its keyboard`);
    // Key presses into the first box, text inserted without key presses into the others.
    await tap(page, places.boxes[0]);
    check(await keyboardCalledFor(page), `${name}: a tap into the first box calls for no keyboard`);
    await page.keyboard.type(expected[0]);
    // A tablet's own keyboard: Tab moves the window's focus on, and the page's stays in
    // its field that keeps the on-screen keyboard up (where the page put it there: with
    // an Android browser's name, Qt focuses a field of its own).
    const inField = () => page.evaluate(() => document.activeElement?.classList.contains("keyboard"));
    if (!/Android/.test(userAgent)) {
      check(await inField(), `${name}: the tap did not put the focus in the keyboard's field`);
      await page.keyboard.press("Tab");
      await settle(page);
      check(await inField(), `${name}: Tab in the keyboard's field took the page's focus away from it`);
    }
    for (const index of [1, 2, 3]) {
      await tap(page, places.boxes[index]);
      check(await keyboardCalledFor(page), `${name}: a tap into box ${index + 1} calls for no keyboard`);
      if (index === 3)
        await compose(page, expected[index]);
      else
        await page.keyboard.insertText(expected[index]);
      await settle(page);
    }
    // The last box runs past the screen's edge: a swipe brings it, and the page itself
    // stays still under the finger.
    view = await scrolled(page);
    await swipe(page, [300, 420], [-120, 0]);
    const swiped = await scrolled(page);
    check(swiped.x === Math.min(view.x + 120, view.maxX),
          `${name}: a swipe of 120 pixels scrolled the window from ${view.x} to ${swiped.x}`);
    check(swiped.x + 390 >= 441, `${name}: the last box is still out of view (${swiped.x})`);
    check(await pageStill(page), `${name}: the page moved under the finger`);
    // The page itself scrolled, as a phone's browser does to make room for its keyboard:
    // a tap still finds the box under the finger.
    await page.evaluate(() => {
      document.body.style.height = "200%";
      document.scrollingElement.scrollTop = 120;
    });
    await tap(page, places.boxes[4]);
    check(await keyboardCalledFor(page), `${name}: with the page scrolled, a tap into box 5 calls for no keyboard`);
    await page.keyboard.insertText(expected[4]);
    await page.evaluate(() => {
      document.scrollingElement.scrollTop = 0;
      document.body.style.height = "";
    });
    await settle(page);
    const typed = await boxTexts(page);
    check(typed.slice(0, 5).join(" ") === expected.slice(0, 5).join(" "),
          `${name}: the boxes hold "${typed.slice(0, 5).join(" ")}", not "${expected.slice(0, 5).join(" ")}"`);
    await tap(page, places.ground);
    check(!(await keyboardCalledFor(page)), `${name}: a tap beside the boxes still calls for the keyboard`);

    // A double tap on a box shows its help: "OK" appears.
    view = await scrolled(page);
    const [x, y] = places.boxes[0];
    await page.touchscreen.tap(box.x + x - view.x, box.y + y - view.y);
    await page.touchscreen.tap(box.x + x - view.x, box.y + y - view.y);
    await settle(page);
    const [ok, ground] = await pixels(page, [[places.ok[0] - view.x, places.ok[1]], [5, 5]]);
    check(!same(ok, ground), `${name}: a double tap showed no help`);
    await tap(page, places.ok);

    // "Valider" lies beyond the screen's right edge: a swipe brings it.
    const [validerX, validerY] = places.validerFirst;
    const bringValider = async () => {
      await swipe(page, [200, 420], [-250, 0]);
      const shown = await scrolled(page);
      check(shown.x + 390 >= validerX + 40, `${name}: a swipe did not bring Valider into view (${shown.x})`);
      return shown;
    };
    view = await bringValider();
    await tap(page, [validerX, validerY]);
    const result = await boxTexts(page);
    check((await scrolled(page)).x < view.x, `${name}: the result box was not scrolled into view`);
    check(await keyboardCalledFor(page), `${name}: the stage passed put the focus into the result box, not its keyboard`);
    // A first-stage box is locked now: a tap there sends the keyboard away.
    await tap(page, places.boxes[0]);
    check(!(await keyboardCalledFor(page)), `${name}: a tap on a locked box calls for the keyboard`);
    await tap(page, places.boxes[5]);
    check(await keyboardCalledFor(page), `${name}: a tap into the result box calls for no keyboard`);
    await page.keyboard.insertText(expected[5]);
    await settle(page);
    check((await boxTexts(page))[5] === expected[5], `${name}: the result box holds "${(await boxTexts(page))[5]}"`);
    check(result[5] === "", `${name}: the result box was not emptied`);
    // "Valider": the congratulations take the focus from the boxes, and the keyboard goes.
    await bringValider();
    await tap(page, places.validerSecond);
    check(!(await keyboardCalledFor(page)), `${name}: the congratulations left the keyboard up`);
    await tap(page, places.boxes[5]);
    check(!(await keyboardCalledFor(page)), `${name}: a tap on the result box after the congratulations calls for the keyboard`);
    check(await pageStill(page), `${name}: the page moved or zoomed under the finger`);
    check(errors.length === 0, `${name}: page errors: ${errors.join("; ")}`);
    await page.screenshot({ path: `phone-${name}.png` });

    // Turned to landscape, the window re-fits: the whole width, scrolling down.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.querySelector("#screen canvas").getBoundingClientRect().height === 390);
    await settle(page);
    const turned = await canvasBox(page);
    view = await scrolled(page);
    check(turned.width === 685 && view.maxX === 0 && view.maxY > 0,
          `${name}: turned, the window is ${turned.width} x ${turned.height}, scrolling ${view.maxX}, ${view.maxY}`);

    // Sideways, what the pupil needs next comes into view by itself: the advice with
    // "Valider" after a wrong stage, the result box with "Valider" once the first passes.
    const inView = async ([top, bottom]) => {
      const shown = await scrolled(page);
      return top - shown.y >= 0 && bottom - shown.y <= 390;
    };
    const [validerRow, adviceText, resultRow] = [rows.validerFirst, rows.advice, rows.result];
    await swipe(page, [300, 150], [0, 300]);
    await tap(page, places.nouvelleConsigne);
    const sideways = await answers(page);
    for (const index of [0, 1, 2, 3, 4]) {
      await tap(page, places.boxes[index]);
      await page.keyboard.insertText(index === 4 ? "0" : sideways[index]);
    }
    await tap(page, places.validerFirst);
    check(await inView(validerRow) && await inView(adviceText),
          `${name}: sideways, Valider or the advice is out of view after a wrong stage (${(await scrolled(page)).y})`);
    await tap(page, places.boxes[4]);
    await page.keyboard.press("Backspace");
    await page.keyboard.insertText(sideways[4]);
    await tap(page, places.validerFirst);
    check(await keyboardCalledFor(page) && await inView(resultRow),
          `${name}: sideways, the result box and Valider are out of view after the first stage (${(await scrolled(page)).y})`);
    await context.close();
    console.log(`${name}: touch, keyboard and scrolling work`);
  }

  // A keyboard's keys typed into the page's field reach the program whole, releases
  // included: Tab through the boxes to "Valider", then Space, which presses a button as
  // it is released, judges the stage. (With an Android user agent Qt 6.4 takes key
  // presses from the whole page itself, and the field is not where keys arrive.)
  {
    const { page, context } = await open(browser, server.url, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      userAgent: phones.iPhone });
    await tap(page, places.nouvelleConsigne);
    check(await keyboardCalledFor(page), "keys: no keyboard after Nouvelle consigne");
    const expected = await answers(page);
    for (const text of expected.slice(0, 5)) {
      await page.keyboard.type(text);
      await page.keyboard.press("Tab");
    }
    await page.keyboard.press("Space");
    await settle(page);
    check(await page.evaluate(() => window.velmorantModule.velmorantTypingFocus()),
          "keys: Tab to Valider and Space from the page's field did not pass the first stage");
    await context.close();
    console.log("keys from the page's field: Tab and Space judge the stage");
  }

  // A tablet in landscape: the whole window in view, drawn at the device's resolution.
  const { page, context } = await open(browser, server.url, {
    viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    userAgent: phones.Android.replace("Pixel 8", "SM-X710") });
  const box = await canvasBox(page);
  check(box.width === 685 && box.height === 609, `tablet: the window is ${box.width} x ${box.height}`);
  check(Math.abs(box.x - (1024 - 685) / 2) <= 1 && Math.abs(box.y - (768 - 609) / 2) <= 1,
        `tablet: the window is not centred (${box.x}, ${box.y})`);
  const view = await scrolled(page);
  check(view.maxX === 0 && view.maxY === 0, `tablet: the window scrolls (${view.maxX}, ${view.maxY})`);
  const backing = await page.evaluate(() => {
    const canvas = document.querySelector("#screen canvas");
    return [canvas.width, canvas.height];
  });
  check(backing[0] === 1370 && backing[1] === 1218, `tablet: the canvas draws ${backing[0]} x ${backing[1]}`);
  await page.screenshot({ path: "tablet.png" });
  await context.close();
  console.log("tablet: the whole window, at twice the density");
});
