// The README's pictures of the page on a phone: held upright at the start of the first
// stage, and turned sideways at the second stage, the result box and "Valider" in view.
// Usage: node scripts/pictures/web-pictures.mjs (after scripts/build-web.sh; writes docs/).
import { answers, launch, open, places, serve, settle, tap } from "../../tests/web/harness.mjs";

const iPhone = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
               "Version/17.0 Mobile/15E148 Safari/604.1";
const server = await serve({ root: "build/web/page-tests/velmorant5" });
const browser = await launch();
try {
  const { page, context } = await open(browser, server.url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, userAgent: iPhone });
  await tap(page, places.nouvelleConsigne);
  const expected = await answers(page);
  await page.keyboard.type(expected[0]);
  await page.screenshot({ path: "docs/web-phone.png" });

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.querySelector("#screen canvas").getBoundingClientRect().height === 390);
  await settle(page);
  for (const index of [1, 2, 3, 4]) {
    await tap(page, places.boxes[index]);
    await page.keyboard.insertText(expected[index]);
  }
  await tap(page, places.validerFirst);
  await page.keyboard.insertText(expected[5].slice(0, 3));
  await settle(page);
  await page.screenshot({ path: "docs/web-phone-sideways.png" });
  await context.close();
} finally {
  await browser.close();
  server.close();
}
