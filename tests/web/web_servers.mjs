// Debian's own web servers, Apache and nginx, as a school's administrator has them:
// each started by the test on 127.0.0.1 with a configuration file of the test's own
// (no service of the machine started, changed or stopped), serving a site folder in
// which the page is put where a school puts it; as installed, or with a recipe taken
// from the page's own LISEZ-MOI.txt, so that the text and the test cannot part. Every
// server started here is ended here.
import { spawn } from "node:child_process";
import { chmodSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { connect, createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { check, folder } from "./harness.mjs";

// The lines under the first line of LISEZ-MOI.txt that starts with `heading` (and its
// next lines): those indented by six spaces, as the text shows them for copying.
export function recipe(heading) {
  const lines = readFileSync(path.join(folder, "LISEZ-MOI.txt"), "utf8").split("\n");
  const start = lines.findIndex((line) => line.trim().startsWith(heading));
  check(start >= 0, `LISEZ-MOI.txt has no "${heading}"`);
  const taken = [];
  let first = start + 1;
  while (first < start + 4 && !lines[first]?.startsWith("      ")) // the heading's own further lines
    ++first;
  for (const line of lines.slice(first)) {
    if (!line.startsWith("      "))
      break;
    taken.push(line.slice(6));
  }
  check(taken.length > 0, `LISEZ-MOI.txt gives no lines under "${heading}"`);
  return taken.join("\n");
}
export const nginxRecipe = () => recipe("nginx, dans le bloc « location » du dossier");
export const apacheRecipe = () => recipe("Apache, modules rewrite et headers");
// As the text says to do without the brotli module: its line taken out.
export const nginxRecipeWithoutBrotli = () =>
  nginxRecipe().split("\n").filter((line) => !line.includes("brotli_static")).join("\n");

// Readable by the servers' own user (www-data) when they start as root.
function openToServers(where) {
  chmodSync(where, statSync(where).isDirectory() ? 0o755 : 0o644);
  if (statSync(where).isDirectory())
    for (const name of readdirSync(where))
      openToServers(path.join(where, name));
}

// A site: a folder served as the server's root, with copies of pages put in it.
export function site() {
  const root = mkdtempSync(path.join(tmpdir(), "velmorant5-site-"));
  return {
    root,
    // A copy of the page folder `from` at `at` (a path under the root, such as
    // "ressources/maths 5ème"), and its address's path.
    put(at, from = folder) {
      const into = path.join(root, at);
      rmSync(into, { recursive: true, force: true });
      cpSync(from, into, { recursive: true });
      openToServers(root);
      return "/" + at.split("/").map(encodeURIComponent).join("/") + "/";
    },
    write(at, text) {
      writeFileSync(path.join(root, at), text);
      openToServers(root);
    },
    remove: () => rmSync(root, { recursive: true, force: true }),
  };
}

const asRoot = process.getuid?.() === 0;
// Apache's modules as Debian's package enables them, loaded from its own files (read,
// never changed).
const debianModules = "/etc/apache2/mods-available";
const apacheDefaults = ["mpm_event", "access_compat", "alias", "auth_basic", "authn_core", "authn_file", "authz_core",
                        "authz_host", "authz_user", "autoindex", "deflate", "dir", "env", "filter", "mime",
                        "negotiation", "reqtimeout", "setenvif", "status"];
// What each request was sent: its paths (asked, and served after a rewrite), status,
// bytes of body, type, encoding, and the request's method.
const apacheLog = `"%U|%>U|%>s|%B|%{Content-Type}o|%{Content-Encoding}o|%m"`;
const nginxLog = `'$request_uri|$uri|$status|$body_bytes_sent|$sent_http_content_type|$sent_http_content_encoding|` +
                 `$request_method'`;

async function listening(port, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const up = await new Promise((resolve) => {
      const socket = connect(port, "127.0.0.1", () => resolve(socket.end() && true));
      socket.on("error", () => resolve(false));
    });
    if (up)
      return;
    check(Date.now() < deadline, `no server on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A port free now on 127.0.0.1, for the server to take.
function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A path as logged (Apache writes "\\xc3\\xa8" for "è", nginx "%C3%A8"), as text.
function readable(logged) {
  const bytes = logged.split("?")[0].replace(/\\x([0-9a-f]{2})/gi, "%$1");
  return decodeURIComponent(bytes);
}

// Starts the server `command` and resolves when it listens; `stop()` ends it and waits.
async function started(name, command, args, env, port, work) {
  const output = [];
  const server = spawn(command, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  server.stdout.on("data", (data) => output.push(String(data)));
  server.stderr.on("data", (data) => output.push(String(data)));
  const exited = new Promise((resolve) => server.on("exit", resolve));
  const early = exited.then((code) => {
    throw new Error(`${name} ended at once (${code}): ${output.join("")}` +
                    readFileSync(path.join(work, "error.log"), "utf8"));
  });
  await Promise.race([listening(port), early]);
  early.catch(() => {});
  return {
    origin: `http://127.0.0.1:${port}`,
    // What was sent for each request, oldest first.
    sent: () => readFileSync(path.join(work, "access.log"), "utf8").split("\n").filter(Boolean).map((line) => {
      const [asked, served, status, bytes, type, encoding, method] = line.split("|");
      return { asked: readable(asked), served: readable(served), status: Number(status),
               bytes: Number(bytes) || 0, type, encoding: encoding === "-" ? "" : encoding, method };
    }),
    errors: () => readFileSync(path.join(work, "error.log"), "utf8"),
    async stop() {
      if (server.exitCode === null) {
        server.kill("SIGTERM");
        await exited;
      }
      rmSync(work, { recursive: true, force: true });
    },
  };
}

// Apache as Debian installs it, serving `site` at its root. With `recipe`, the modules it
// names enabled and its lines put in `recipeFolder`: in a .htaccess file that the
// folder's <Directory> block lets Apache read (AllowOverride FileInfo), or with
// `inDirectory`, in that block itself; LISEZ-MOI.txt offers both.
export async function apache(site, { recipe, recipeFolder, inDirectory = false } = {}) {
  const work = mkdtempSync(path.join(tmpdir(), "velmorant5-apache-"));
  const port = await freePort();
  const modules = [...apacheDefaults, ...(recipe ? ["rewrite", "headers"] : [])];
  const folderBlock = recipe && (inDirectory ? recipe : "AllowOverride FileInfo");
  if (recipe && !inDirectory)
    site.write(path.join(recipeFolder, ".htaccess"), recipe + "\n");
  const config = [
    `DefaultRuntimeDir ${work}`, `PidFile ${work}/apache2.pid`, `Mutex file:${work} default`,
    `ErrorLog ${work}/error.log`, "LogLevel warn", `Listen 127.0.0.1:${port}`, "ServerName 127.0.0.1",
    ...(asRoot ? ["User www-data", "Group www-data"] : []),
    ...modules.map((module) => `Include ${debianModules}/${module}.load`),
    ...modules.map((module) => `IncludeOptional ${debianModules}/${module}.conf`),
    // Debian's apache2.conf and its default site, less what names the machine's folders.
    "Timeout 300", "KeepAlive On", "MaxKeepAliveRequests 100", "KeepAliveTimeout 5", "HostnameLookups Off",
    "AccessFileName .htaccess",
    "<Directory />", "Options FollowSymLinks", "AllowOverride None", "Require all denied", "</Directory>",
    "<FilesMatch \"^\\.ht\">", "Require all denied", "</FilesMatch>",
    `LogFormat ${apacheLog} sent`, `CustomLog ${work}/access.log sent`,
    `DocumentRoot "${site.root}"`,
    `<Directory "${site.root}">`, "Options Indexes FollowSymLinks", "AllowOverride None", "Require all granted",
    "</Directory>",
    ...(recipe ? [`<Directory "${path.join(site.root, recipeFolder)}">`, folderBlock, "</Directory>"] : []),
  ].join("\n");
  writeFileSync(path.join(work, "apache2.conf"), config + "\n");
  return started("Apache", "/usr/sbin/apache2", ["-f", path.join(work, "apache2.conf"), "-DFOREGROUND"],
                 { APACHE_RUN_DIR: work, APACHE_LOCK_DIR: work, APACHE_LOG_DIR: work, APACHE_PID_FILE: `${work}/apache2.pid`,
                   APACHE_RUN_USER: "www-data", APACHE_RUN_GROUP: "www-data" }, port, work);
}

// nginx as Debian installs it (its nginx.conf's settings, gzip on), serving `site` at its
// root; with `brotli`, the modules Debian enables (the brotli one, from its package); with
// `recipe`, its lines in the location block of `recipeFolder`.
export async function nginx(site, { recipe, recipeFolder, brotli = true } = {}) {
  const work = mkdtempSync(path.join(tmpdir(), "velmorant5-nginx-"));
  const port = await freePort();
  const location = recipe ? [`location "/${recipeFolder}/" {`, recipe, "}"] : [];
  const config = [
    ...(asRoot ? ["user www-data;"] : []), "worker_processes 1;", `pid ${work}/nginx.pid;`,
    `error_log ${work}/error.log;`, ...(brotli ? ["include /etc/nginx/modules-enabled/*.conf;"] : []),
    "events { worker_connections 64; }",
    "http {", "sendfile on;", "tcp_nopush on;", "types_hash_max_size 2048;", "include /etc/nginx/mime.types;",
    "default_type application/octet-stream;", `log_format sent ${nginxLog};`, `access_log ${work}/access.log sent;`,
    "gzip on;",
    ...["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((kind) => `${kind}_temp_path ${work}/${kind};`),
    "server {", `listen 127.0.0.1:${port};`, `root "${site.root}";`, "index index.html;", ...location, "}",
    "}",
  ].join("\n");
  writeFileSync(path.join(work, "nginx.conf"), config + "\n");
  return started("nginx", "/usr/sbin/nginx", ["-p", "/usr/share/nginx/", "-e", `${work}/error.log`, "-c", `${work}/nginx.conf`,
                                              "-g", "daemon off;"], {}, port, work);
}
