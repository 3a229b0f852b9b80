// The page on a phone held upright and on a tablet: the window at the screen's size with
// scroll bars on the phone, whole and sharp on the tablet, driven by touch; a tap into a
// box calls for the device's keyboard, and text reaches the box whether it comes as key
// presses or inserted without them, as phone keyboards deliver it.
import { answers, boxTexts, canvasBox, check, open, places, pixels, run, same, scrolled, settle } from "./harness.mjs";

const phones = {
  iPhone: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
          "Version/17.0 Mobile/15E148 Safari/604.1",
  Android: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
           "Chrome/126.0.0.0 Mobile Safari/537.36",
};

// A tap at a place of the client area, wherever the window is scrolled.
async function tap(page, [x, y]) {
  const box = await canvasBox(page);
  const { x: dx, y: dy } = await scrolled(page);
  await page.touchscreen.tap(box.x + x - dx, box.y + y - dy);
  await settle(page);
}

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
    check(view.maxX > 0 && view.maxY === 0, `${name}: scroll range ${view.maxX}, ${view.maxY}`);

    await tap(page, places.nouvelleConsigne);
    const expected = await answers(page);
    check(!(await keyboardCalledFor(page)), `${name}: a tap on a button calls for the keyboard`);
    // Key presses into the first box, text inserted without key presses into the others.
    await tap(page, places.boxes[0]);
    check(await keyboardCalledFor(page), `${name}: a tap into the first box calls for no keyboard`);
    await page.keyboard.type(expected[0]);
    for (const index of [1, 2, 3, 4]) {
      const [x, y] = places.boxes[index];
      await tap(page, [Math.min(x, 380), y]); // the last box runs past the screen's edge

      check(await keyboardCalledFor(page), `${name}: a tap into box ${index + 1} calls for no keyboard`);
      await page.keyboard.insertText(expected[index]);
      await settle(page);
    }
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

    // "Valider" lies beyond the screen's right edge: the scroll bar brings it.
    const [validerX, validerY] = places.validerFirst;
    for (let i = 0; i < 3 && (await scrolled(page)).x + 390 < validerX + 40; ++i)
      await page.touchscreen.tap(box.x + 300, box.y + 609 - 5); // the bar's trough, right of its handle
    view = await scrolled(page);
    check(view.x + 390 >= validerX + 40, `${name}: the scroll bar did not bring Valider into view (${view.x})`);
    await tap(page, [validerX, validerY]);
    const result = await boxTexts(page);
    check((await scrolled(page)).x < view.x, `${name}: the result box was not scrolled into view`);
    await tap(page, places.boxes[5]); // where the flow put the focus: the keyboard comes with a tap
    check(await keyboardCalledFor(page), `${name}: a tap into the result box calls for no keyboard`);
    await page.keyboard.insertText(expected[5]);
    await settle(page);
    check((await boxTexts(page))[5] === expected[5], `${name}: the result box holds "${(await boxTexts(page))[5]}"`);
    check(result[5] === "", `${name}: the result box was not emptied`);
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
    await context.close();
    console.log(`${name}: touch, keyboard and scrolling work`);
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
