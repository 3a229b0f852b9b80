// The page from Debian's Apache with LISEZ-MOI.txt's recipe, in a folder whose name has a
// space and an accent, in Firefox and in WebKit: the precompressed program decoded and a
// whole exercise played. Usage: on_display.sh school_servers_engines.mjs PAGE_FOLDER.
import { statSync } from "node:fs";
import path from "node:path";
import { anyFailed, attempt, play, shown, until, withFirefox, withWebKit } from "./engines.mjs";
import { check, folder } from "./harness.mjs";
import { apache, apacheRecipe, site } from "./web_servers.mjs";

const schoolFolder = "ressources/maths 5ème";

async function playFromApache(name, browser) {
  const where = site();
  const address = where.put(schoolFolder);
  const server = await apache(where, { recipe: apacheRecipe(), recipeFolder: schoolFolder });
  try {
    await browser.open(server.origin + address);
    await until(`${name}: the window was not shown`, () => browser.run(shown));
    const instruction = await play(browser);
    const wasm = server.sent().find((line) => line.asked === `/${schoolFolder}/velmorant5.wasm` && line.status === 200 &&
                                                line.method === "GET");
    check(wasm, `${name}: the program was never asked for`);
    const extension = { br: ".br", gzip: ".gz" }[wasm.encoding];
    check(wasm.type === "application/wasm" && extension &&
          wasm.bytes === statSync(path.join(folder, "velmorant5.wasm" + extension)).size,
          `${name}: velmorant5.wasm sent as ${JSON.stringify(wasm)}`);
    check(!browser.complaints?.length, `${name}: the console says: ${browser.complaints?.join("; ")}`);
    console.log(`${name}: velmorant5.wasm sent as ${wasm.type}, ${wasm.encoding}, ${wasm.bytes} bytes; ` +
                `played ${instruction} to the congratulations`);
  } finally {
    await server.stop();
    where.remove();
  }
}

await attempt("Web.school_servers_engines, Firefox", () => withFirefox((browser) => playFromApache("Firefox", browser)));
await attempt("Web.school_servers_engines, WebKit", () => withWebKit((browser) => playFromApache("WebKit", browser)));

process.exitCode = anyFailed() ? 1 : 0;
