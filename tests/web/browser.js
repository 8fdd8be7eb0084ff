// Drives Debian's Chromium, headless, for the web page's tests and benchmark: one command a
// line on standard input, as JSON, and one answer a line on standard output, as JSON
// ({"ok": ...} or {"error": "..."}). It downloads no browser: it runs the one installed.
//
//   {"do": "open", "url": U, "scale": S, "width": W, "height": H, "init": J, "headed": B}
//                                     a new page at that size and device pixel ratio, which runs
//                                     the JavaScript J (if given) before its own; answers when it
//                                     has loaded. Headed (the first open says): in a window of
//                                     that size on the X display DISPLAY, whose ratio the
//                                     browser's zoom sets
//   {"do": "reload"}                  loads the page again (at the zoom the browser keeps for it);
//                                     answers when it has loaded
//   {"do": "first-frame"}             waits until a window of the page's Qt has drawn; answers
//                                     the milliseconds from the start of the page's navigation
//   {"do": "window"}                  the main window's canvas, in page pixels: {x, y, width,
//                                     height}
//   {"do": "screenshot", "path": P}   the page's screenshot, as a PNG
//   {"do": "key", "action": "press" | "down" | "up", "key": K}   a key, as the keyboard sends it
//   {"do": "click", "x": X, "y": Y}   a mouse click at a place of the page
//   {"do": "key-to-screen", "key": K} presses and lets go of a key; answers the milliseconds from
//                                     the key's arrival in the page to the first frame that
//                                     shows a change in the main window
//   {"do": "accessibility"}           the page's accessibility tree as the browser gives it to a
//                                     screen reader: [{role, name, level, properties}]
//   {"do": "busy"}                    the page's main thread's busy time so far, in milliseconds
//   {"do": "evaluate", "expression": E}  a JavaScript expression's value in the page
//   {"do": "console"}                 what the page printed on its console, and its errors
//   {"do": "close"}                   closes the browser and ends
"use strict";

const path = require("path");
const readline = require("readline");

const { chromium } = require(path.join(process.env.YUBIKAO_BROWSER_DRIVER_MODULES ||
                                       path.join(__dirname, "node_modules"),
                                       "playwright-core"));

// In the page: the canvas of the window that has the most of it (the main window, not a menu).
const mainWindowCanvas = `(() => {
    const screen = document.getElementById("game").firstElementChild;
    const root = screen && screen.shadowRoot;
    const canvases = root ? Array.from(root.querySelectorAll("canvas")) : [];
    const area = canvas => canvas.width * canvas.height;
    return canvases.sort((a, b) => area(b) - area(a))[0] || null;
})()`;

// In the page: a canvas's pixels, read through a copy made for reading, so that the page's own
// canvas is left as the game drew it (and the browser warns of nothing).
const pixelsOf = `(canvas => {
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext("2d", { willReadFrequently: true });
    context.drawImage(canvas, 0, 0);
    return context.getImageData(0, 0, copy.width, copy.height).data;
})`;

let browser = null;
let page = null;
let cdp = null;
const printed = [];

async function open({ url, scale = 1, width = 800, height = 700, init = null, headed = false }) {
    if (!browser) {
        browser = await chromium.launch({
            executablePath: process.env.YUBIKAO_CHROMIUM || "/usr/bin/chromium",
            headless: !headed,
            // Chromium's sandbox needs user namespaces, which root in a container may lack.
            args: (process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []).concat(
                headed ? ["--window-position=0,0", `--window-size=${width},${height}`] : []),
        });
    }
    if (page)
        await page.context().close();
    const context = await browser.newContext(
        headed ? { viewport: null } : { viewport: { width, height }, deviceScaleFactor: scale });
    if (init)
        await context.addInitScript(init);
    page = await context.newPage();
    printed.length = 0;
    page.on("console", message => printed.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", error => printed.push(`error: ${error.message}`));
    cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    await page.goto(url, { waitUntil: "load" });
    return true;
}

async function firstFrame() {
    const handle = await page.waitForFunction(`(() => {
        const canvas = ${mainWindowCanvas};
        if (!canvas || canvas.width === 0)
            return false;
        const data = ${pixelsOf}(canvas);
        for (let i = 3; i < data.length; i += 4 * 97)
            if (data[i] !== 0)
                return performance.now();
        return false;
    })()`, null, { polling: "raf", timeout: 120000 });
    return Math.round(await handle.jsonValue());
}

async function mainWindow() {
    return page.evaluate(`(() => {
        const canvas = ${mainWindowCanvas};
        if (!canvas)
            return null;
        const box = canvas.getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height };
    })()`);
}

// The page notes when the key arrives, then looks at every frame until the main window's
// picture differs from the one before the key.
async function keyToScreen({ key }) {
    await page.evaluate(`(() => {
        const canvas = ${mainWindowCanvas};
        const picture = () => ${pixelsOf}(canvas);
        const before = picture();
        const differs = () => {
            const now = picture();
            for (let i = 0; i < now.length; ++i)
                if (now[i] !== before[i])
                    return true;
            return false;
        };
        window.yubikaoKeyToScreen = new Promise(resolve => {
            document.addEventListener("keydown", event => {
                const arrived = performance.now();
                const look = () => differs() ? resolve(performance.now() - arrived)
                                             : requestAnimationFrame(look);
                requestAnimationFrame(look);
            }, { capture: true, once: true });
        });
    })()`);
    await page.keyboard.down(key);
    const milliseconds = await page.evaluate("window.yubikaoKeyToScreen");
    await page.keyboard.up(key);
    return Math.round(milliseconds * 10) / 10;
}

async function accessibility() {
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    return nodes.filter(node => !node.ignored).map(node => ({
        role: node.role && node.role.value,
        name: node.name ? node.name.value : "",
        properties: Object.fromEntries((node.properties || []).map(
            property => [property.name, property.value && property.value.value])),
    }));
}

async function busy() {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const task = metrics.find(metric => metric.name === "TaskDuration");
    return task ? Math.round(task.value * 100000) / 100 : null;
}

const commands = {
    open,
    reload: async () => { await page.reload({ waitUntil: "load" }); return true; },
    "first-frame": firstFrame,
    window: mainWindow,
    screenshot: async ({ path: file }) => { await page.screenshot({ path: file }); return file; },
    key: async ({ action, key }) => {
        await page.keyboard[action](key);
        return true;
    },
    click: async ({ x, y }) => { await page.mouse.click(x, y); return true; },
    "key-to-screen": keyToScreen,
    accessibility,
    busy,
    evaluate: ({ expression }) => page.evaluate(expression),
    console: async () => printed.slice(),
    close: async () => {
        if (browser)
            await browser.close();
        browser = null;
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
lines.on("close", () => queue.then(() => browser && browser.close()));
