// Drives a browser installed on the machine for the web page's tests and benchmark: Debian's
// Chromium through npm's playwright-core, or Debian's Firefox ESR through npm's puppeteer-core
// over WebDriver BiDi (`node browser.js chromium|firefox [headed]`), headless, or headed in a
// window of its own on the X display DISPLAY. It downloads no browser: it runs the one
// installed. browser.py drives WebKit itself, and builds the commands that need more than one
// step (a first frame, a combination of keys) on these alone.
//
// One command a line on standard input, as JSON, and one answer a line on standard output, as
// JSON ({"ok": ...} or {"error": "..."}):
//
//   {"do": "open", "url": U, "scale": S, "width": W, "height": H, "init": J, "touch": T}  a new
//                                     page of that size in CSS pixels, at that device pixel
//                                     ratio, which runs the JavaScript J (if given) before its
//                                     own, on a touch screen's device (a phone's or a tablet's)
//                                     where T is true; answers when it has loaded. Headed, the
//                                     first open makes a window of that size, whose page the
//                                     browser's zoom gives its ratio
//   {"do": "reload"}                  loads the page again (at the zoom the browser keeps for
//                                     it); answers when it has loaded
//   {"do": "resize", "width": W, "height": H}  the page's new size in CSS pixels
//   {"do": "rescale", "scale": S}     (Firefox) the page's new device pixel ratio, its size kept
//                                     (as when the browser's window moves to a screen of another
//                                     scale)
//   {"do": "evaluate", "expression": E}  a JavaScript expression's value in the page (a
//                                     promise's once it settles)
//   {"do": "screenshot", "path": P}   the page's screenshot, as a PNG, one pixel a device pixel
//   {"do": "key", "action": "down" | "up", "key": K}   one key, named as the web names it
//   {"do": "click", "x": X, "y": Y}   a mouse click at a place of the page
//   {"do": "pointer", "kind": "mouse" | "touch", "action": "down" | "move" | "up", "id": N,
//    "x": X, "y": Y}                  the mouse's left button, or finger N of a touch screen,
//                                     going down at a place, moving there or lifted there
//   {"do": "console"}                 what the page printed on its console, and its errors
//   {"do": "accessibility"}           (Chromium) the page's accessibility tree as the browser
//                                     gives it to a screen reader: [{role, name, properties}]
//   {"do": "busy"}                    (Chromium) the page's main thread's busy time so far, in
//                                     milliseconds
//   {"do": "paints", "ms": M}         (Chromium) waits M milliseconds; answers how often the page
//                                     painted meanwhile (the browser's PrePaint steps, from its
//                                     trace)
//   {"do": "manifest"}                (Chromium) the page's web app manifest as the browser read
//                                     it, and why the browser could not install the page as an
//                                     app: {url, errors, manifest, installability}
//   {"do": "close"}                   closes the browser
"use strict";

const path = require("path");
const readline = require("readline");

const modules = process.env.YUBIKAO_BROWSER_DRIVER_MODULES || path.join(__dirname, "node_modules");
const driverModule = name => require(path.join(modules, name));

// What differs between the engines: how the browser starts, how a page of a size and ratio is
// made, and what the engine's own protocol tells beyond the page. Playwright's and Puppeteer's
// pages answer the rest alike.
const engines = {
    chromium: {
        launch: ({ width, height }) => driverModule("playwright-core").chromium.launch({
            executablePath: process.env.YUBIKAO_CHROMIUM || "/usr/bin/chromium",
            headless: !headed,
            // Chromium's sandbox needs user namespaces, which root in a container may lack.
            args: (process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []).concat(
                headed ? ["--window-position=0,0", `--window-size=${width},${height}`] : []),
        }),
        async newPage(browser, { width, height, scale, init, touch }) {
            // Headed, the page is the window's, at the ratio its zoom gives.
            const context = await browser.newContext(headed ? { viewport: null } : {
                viewport: { width, height }, deviceScaleFactor: scale,
                isMobile: touch, hasTouch: touch });
            if (init)
                await context.addInitScript(init);
            const page = await context.newPage();
            const cdp = await context.newCDPSession(page);
            await cdp.send("Performance.enable");
            return { page, close: () => context.close(), cdp, fingers: new Map() };
        },
        // The DevTools Protocol's touch events carry every finger down at once.
        async finger({ cdp, fingers }, { action, id, x, y }) {
            if (action === "up")
                fingers.delete(id);
            else
                fingers.set(id, { id, x, y });
            const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[action];
            await cdp.send("Input.dispatchTouchEvent",
                           { type, touchPoints: Array.from(fingers.values()) });
        },
        resize: ({ page }, { width, height }) => page.setViewportSize({ width, height }),
        async accessibility({ cdp }) {
            const { nodes } = await cdp.send("Accessibility.getFullAXTree");
            return nodes.filter(node => !node.ignored).map(node => ({
                role: node.role && node.role.value,
                name: node.name ? node.name.value : "",
                properties: Object.fromEntries((node.properties || []).map(
                    property => [property.name, property.value && property.value.value])),
            }));
        },
        async busy({ cdp }) {
            const { metrics } = await cdp.send("Performance.getMetrics");
            const task = metrics.find(metric => metric.name === "TaskDuration");
            return task ? Math.round(task.value * 100000) / 100 : null;
        },
        async manifest({ cdp }) {
            const { url, errors, data } = await cdp.send("Page.getAppManifest");
            const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
            return { url, errors, manifest: data ? JSON.parse(data) : null,
                     installability: installabilityErrors.map(error => error.errorId) };
        },
        async paints({ page }, { ms }) {
            await browser.startTracing(page, { categories: ["devtools.timeline"] });
            await page.evaluate(`new Promise(done => setTimeout(done, ${Number(ms)}))`);
            const { traceEvents } = JSON.parse((await browser.stopTracing()).toString());
            return traceEvents.filter(event => event.name === "PrePaint").length;
        },
    },
    firefox: {
        launch: ({ width, height }) => driverModule("puppeteer-core").launch({
            browser: "firefox",
            executablePath: process.env.YUBIKAO_FIREFOX || "/usr/bin/firefox-esr",
            headless: !headed,
            // Headed, the page is the window's, at the ratio its zoom gives.
            defaultViewport: headed ? null : undefined,
            args: headed ? [`--width=${width}`, `--height=${height}`] : [],
        }),
        async newPage(browser, { width, height, scale, init, touch }) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            if (!headed)
                await page.setViewport({ width, height, deviceScaleFactor: scale,
                                         hasTouch: touch });
            if (init)
                await page.evaluateOnNewDocument(init);
            return { page, close: () => context.close(), scale, touch, fingers: new Map() };
        },
        resize: ({ page, scale, touch }, { width, height }) =>
            page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch }),
        rescale(current, { scale }) {
            current.scale = scale;
            const { width, height } = current.page.viewport();
            return current.page.setViewport({ width, height, deviceScaleFactor: scale,
                                              hasTouch: current.touch });
        },
        // WebDriver BiDi's touch actions: a pointer of its own for each finger.
        async finger({ page, fingers }, { action, id, x, y }) {
            if (action === "down")
                fingers.set(id, await page.touchscreen.touchStart(x, y));
            else if (action === "move")
                await fingers.get(id).move(x, y);
            else {
                await fingers.get(id).end();
                fingers.delete(id);
            }
        },
    },
};

const engine = engines[process.argv[2]];
const headed = process.argv[3] === "headed";
if (!engine || process.argv.length > (headed ? 4 : 3)) {
    process.stderr.write(`usage: node browser.js ${Object.keys(engines).join("|")} [headed]\n`);
    process.exit(2);
}

let browser = null;
let current = null;
const printed = [];

async function open({ url, scale = 1, width = 800, height = 700, init = null, touch = false }) {
    if (!browser)
        browser = await engine.launch({ width, height });
    if (current)
        await current.close();
    current = await engine.newPage(browser, { width, height, scale, init, touch });
    printed.length = 0;
    current.page.on("console", message => printed.push(`${message.type()}: ${message.text()}`));
    current.page.on("pageerror", error => printed.push(`error: ${error.message}`));
    await current.page.goto(url, { waitUntil: "load" });
    return true;
}

function beyondThePage(name, command) {
    if (!engine[name])
        throw new Error(`${process.argv[2]}'s driver has no ${name}`);
    return engine[name](current, command);
}

const commands = {
    open,
    reload: async () => {
        await current.page.reload({ waitUntil: "load" });
        return true;
    },
    resize: async size => {
        await engine.resize(current, size);
        return true;
    },
    rescale: async command => {
        await beyondThePage("rescale", command);
        return true;
    },
    evaluate: ({ expression }) => current.page.evaluate(expression),
    screenshot: async ({ path: file }) => {
        await current.page.screenshot({ path: file });
        return file;
    },
    key: async ({ action, key }) => {
        await current.page.keyboard[action](key);
        return true;
    },
    click: async ({ x, y }) => {
        await current.page.mouse.click(x, y);
        return true;
    },
    pointer: async ({ kind, action, id = 0, x, y }) => {
        if (kind === "touch") {
            await engine.finger(current, { action, id, x, y });
            return true;
        }
        const mouse = current.page.mouse;
        await mouse.move(x, y);
        if (action !== "move")
            await mouse[action]();
        return true;
    },
    console: async () => printed.slice(),
    accessibility: () => beyondThePage("accessibility"),
    busy: () => beyondThePage("busy"),
    paints: command => beyondThePage("paints", command),
    manifest: () => beyondThePage("manifest"),
    close: async () => {
        if (browser)
            await browser.close();
        browser = current = null;
        return true;
    },
};

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on("line", line => {
    queue = queue.then(async () => {
        let answer;
        try {
            const command = JSON.parse(line);
            const run = commands[command.do];
            if (!run)
                throw new Error(`no such command: ${command.do}`);
            const value = await run(command);
            answer = { ok: value === undefined ? null : value };
        } catch (error) {
            answer = { error: String(error && error.stack || error) };
        }
        process.stdout.write(JSON.stringify(answer) + "\n");
    });
});
// The test ended, or was stopped: the browser goes with it.
lines.on("close", () => queue.then(() => browser && browser.close()));
