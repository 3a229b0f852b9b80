// The program's two large files (velmorant5.wasm, velmorant5.js) fetched compressed,
// whatever serves them. A server set up with a recipe of LISEZ-MOI.txt, or one that
// compresses them by itself, sends them compressed and the browser decodes them. But a
// learning platform sends its packages' files as they are (Moodle names .wasm files
// application/octet-stream, which no server compresses), and so do nginx as installed
// and many simple servers: the program would travel whole, 6.7 MB to every pupil of the
// class at once. So the file's headers are asked for first, without its body; where
// they show it uncompressed, the copy that ships beside it is fetched in its place
// (brotli where the browser can decode it, gzip elsewhere) and decoded here. Imported by
// the page; the build writes it into the service worker too (cmake/offline-stamp.cmake).
// The copy this browser can decode, best first: DecompressionStream decodes gzip in
// every engine since 2023 (Chromium 80, Firefox 113, Safari 16.4), brotli in some.
function decodable() {
  for (const [format, extension] of [["brotli", ".br"], ["gzip", ".gz"]]) {
    try {
      new DecompressionStream(format);
      return { format, extension };
    } catch {
      // (not this one)
    }
  }
  return null;
}

// The precompressed copy of `url` to take in its place: { response, decode }, where
// decode(stream) gives the file from a stream of the response's body; or null, where
// the file itself comes compressed, or no copy can be had or decoded (then the file is
// fetched as it is). `init` goes to both requests.
export async function precompressed(url, init = {}) {
  const copy = typeof DecompressionStream === "function" ? decodable() : null;
  if (!copy)
    return null;
  try {
    const head = await fetch(url, { ...init, method: "HEAD" });
    if (head.status === 404 || (head.ok && head.headers.get("Content-Encoding")))
      return null;
    const response = await fetch(url + copy.extension, init);
    if (!response.ok || !response.body)
      return null;
    // A server may send the copy with its encoding named, and the browser decodes it.
    const decode = response.headers.get("Content-Encoding")
      ? (stream) => stream : (stream) => stream.pipeThrough(new DecompressionStream(copy.format));
    return { response, decode };
  } catch {
    return null;
  }
}
