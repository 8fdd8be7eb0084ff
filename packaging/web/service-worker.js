// Keeps the page's files after the first visit, so that the game plays with the network gone.
//
// A release is kept whole or not at all: its files are downloaded once more (the browser's own
// cache answers for those the page has just loaded, once the server says they are unchanged),
// each checked against the SHA-256 it had when the page was laid out, and kept together in a
// cache named by the release and by those checksums. A file that fails to download, or that
// differs (a server half way through an upload), leaves the new release out; the old one, if any,
// stays. A page is answered from one release's cache alone: a new release, whose worker this
// script then is, waits as the browser has it until no page of the old one is open, so that no
// page loads half its files from one release and half from the other; the next page opened is
// the new release's, whose worker then removes the caches of every other release. The worker
// runs only when the page asks for a file: it keeps no timer, and the browser stops it while the
// game waits.
"use strict";

// Written when the page is laid out (packaging/web/FinishPage.cmake): the release, and each file
// the page loads with its SHA-256. A changed file changes this script, and so makes the browser
// install the release anew.
const RELEASE = "@RELEASE@";
const FILES = @FILES@;
const CACHE = "yubikao-" + RELEASE + "-" + "@DIGEST@";
const CACHE_PREFIX = "yubikao-";

// The page's files, by their names in the folder that holds this script.
const FOLDER = new URL("./", self.location).pathname;

async function sha256(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return Array.from(digest, byte => byte.toString(16).padStart(2, "0")).join("");
}

async function downloaded(name) {
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok)
        throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const checksum = await sha256(await response.clone().arrayBuffer());
    if (checksum !== FILES[name])
        throw new Error(`${name} is not the file of this release (SHA-256 ${checksum})`);
    return response;
}

async function keepRelease() {
    try {
        const names = Object.keys(FILES);
        const responses = await Promise.all(names.map(downloaded));
        const cache = await caches.open(CACHE);
        await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    } catch (error) {
        await caches.delete(CACHE);
        throw error;
    }
}

async function dropOtherReleases() {
    const names = await caches.keys();
    await Promise.all(names.filter(name => name.startsWith(CACHE_PREFIX) && name !== CACHE)
        .map(name => caches.delete(name)));
}

async function answer(request, name) {
    const kept = await caches.match(name, { cacheName: CACHE });
    return kept || fetch(request);
}

self.addEventListener("install", event => event.waitUntil(keepRelease()));
self.addEventListener("activate", event => event.waitUntil(dropOtherReleases()));
self.addEventListener("fetch", event => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== self.location.origin ||
        !url.pathname.startsWith(FOLDER))
        return;
    let name = decodeURIComponent(url.pathname.slice(FOLDER.length));
    if (name === "" && request.mode === "navigate")
        name = "index.html";
    if (Object.prototype.hasOwnProperty.call(FILES, name))
        event.respondWith(answer(request, name));
});
