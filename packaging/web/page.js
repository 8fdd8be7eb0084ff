// Starts the game in the page, or says on the page, in Japanese and in English, why it cannot.
// The checks are written for old browsers too, so that one that cannot play is told so.
(function () {
    "use strict";

    var notice = document.getElementById("notice");
    var gameArea = document.getElementById("game");

    function say(japanese, english) {
        var lines = [["ja", japanese], ["en", english]];
        while (notice.firstChild)
            notice.removeChild(notice.firstChild);
        for (var i = 0; i < lines.length; ++i) {
            var line = document.createElement("p");
            line.setAttribute("lang", lines[i][0]);
            line.appendChild(document.createTextNode(lines[i][1]));
            notice.appendChild(line);
        }
        notice.hidden = false;
    }

    // A page opened from a file may not fetch the files beside it, and the game is one of them.
    if (location.protocol === "file:") {
        say("このページはファイルから開いても動きません。このページのフォルダーをウェブサーバーで" +
                "配信して（たとえば、そのフォルダーで python3 -m http.server を実行して）、" +
                "ブラウザーで http://localhost:8000/ を開いてください。",
            "This page cannot play when it is opened as a file. Serve its folder with a web " +
                "server (for example, run python3 -m http.server in that folder) and open " +
                "http://localhost:8000/ in the browser.");
        return;
    }
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" ||
        typeof qtLoad !== "function" || typeof yubikao_entry !== "function") {
        say("このブラウザーでは遊べません。ゲームは WebAssembly で動きます。" +
                "WebAssembly を使える新しいブラウザー（Chrome、Edge、Firefox、Safari の最近の版）で" +
                "開いてください。",
            "This browser cannot play the game, which runs on WebAssembly. Open the page in a " +
                "recent browser that has it (a recent Chrome, Edge, Firefox or Safari).");
        return;
    }

    // The keys the game plays with are the game's while it has the keyboard, pressed alone (and
    // Tab with Shift): the browser does not scroll the page on an arrow or Space, move the focus
    // out on Tab, or open its own menu on F10 or Alt. Qt hands the game every key first; this
    // only keeps the browser's own use of these keys away.
    var gameKeys = ["Escape", "ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", "Tab", "F10",
                    "Alt", " ", "Enter"];
    function gameKeyAlone(event) {
        return gameKeys.indexOf(event.key) >= 0 && !event.ctrlKey && !event.metaKey &&
            (!event.altKey || event.key === "Alt");
    }
    // A key with Ctrl, Alt or the logo key held is the browser's (Alt+Left goes back a page).
    // The game still hears it, as a desktop's game does, but Qt tells the browser to do nothing
    // with every key a control takes: Qt hears a copy, and the browser keeps the key itself.
    function browserShortcut(event) {
        return (event.ctrlKey || event.metaKey || event.altKey) && event.key !== "Alt";
    }
    // Qt hears a copy of a key, named as it is.
    function handOn(event, target, key) {
        event.stopImmediatePropagation();
        target.dispatchEvent(new KeyboardEvent(event.type, {
            key: key, code: event.code, location: event.location, repeat: event.repeat,
            ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
            metaKey: event.metaKey, bubbles: true, cancelable: true, composed: true
        }));
    }
    // Only keys on the game's own drawing or in Qt's hidden text field, which holds the keyboard
    // while a control has the focus: a control of the page (such as Qt's hidden button that
    // turns its screen-reader support on) keeps Enter and Space. The copies the page hands on
    // are its own, and pass.
    function keepKeyFromBrowser(event) {
        var target = event.composedPath ? event.composedPath()[0] : event.target;
        if (!event.isTrusted || !target || !gameArea.contains(event.target) ||
            (target.tagName !== "CANVAS" && target.tagName !== "INPUT"))
            return;
        // WebKitGTK names Tab "Unidentified" while Shift is held (GTK's key for it is another).
        if (event.key === "Unidentified" && event.code === "Tab") {
            event.preventDefault();
            handOn(event, target, "Tab");
        } else if (gameKeyAlone(event)) {
            event.preventDefault();
        } else if (browserShortcut(event)) {
            handOn(event, target, event.key);
        }
    }
    document.addEventListener("keydown", keepKeyFromBrowser, true);
    document.addEventListener("keyup", keepKeyFromBrowser, true);

    // Qt gives each of its windows a canvas with one pixel for each of the screen's, but the page
    // would stretch it over the window's size in whole CSS pixels, and place it wherever the
    // window stands. Where the device pixel ratio is not whole (1.5) either may fall between the
    // screen's pixels, and the browser would smooth the whole picture to fit: each canvas takes
    // its exact size and the nearest whole screen pixel instead, whenever Qt sizes or moves a
    // window (an observer, called only then).
    function showCanvasesPixelForPixel() {
        var screen = gameArea.firstElementChild;
        var root = screen && screen.shadowRoot;
        if (!root || typeof MutationObserver !== "function")
            return;
        function set(style, name, value) {
            if (style[name] !== value)
                style[name] = value;
        }
        function fit(canvas) {
            var ratio = window.devicePixelRatio || 1;
            var place = canvas.parentElement.getBoundingClientRect();
            function nudge(at) {
                return (Math.round(at * ratio) - at * ratio) / ratio + "px";
            }
            set(canvas.style, "flex", "none");
            set(canvas.style, "width", canvas.width / ratio + "px");
            set(canvas.style, "height", canvas.height / ratio + "px");
            set(canvas.style, "transform",
                "translate(" + nudge(place.left) + ", " + nudge(place.top) + ")");
        }
        function fitAll(changes) {
            // The canvases' own styles are this function's: their changes call for nothing.
            var ours = function (change) {
                return change.target.tagName === "CANVAS" && change.attributeName === "style";
            };
            if (changes && changes.every(ours))
                return;
            Array.prototype.forEach.call(root.querySelectorAll("canvas"), fit);
        }
        new MutationObserver(fitAll).observe(root, {
            subtree: true, childList: true, attributes: true,
            attributeFilter: ["width", "height", "style"]
        });
        // A new device pixel ratio (the player zooms the page) changes both: the game then
        // redraws its windows at the new ratio, and each canvas is fitted again. A media query
        // for the ratio the page has stops matching then; nothing watches in between.
        function fitAtEachNewRatio() {
            var query = window.matchMedia &&
                window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
            if (query && query.addEventListener)
                query.addEventListener("change", function () {
                    fitAll();
                    fitAtEachNewRatio();
                }, {once: true});
        }
        fitAtEachNewRatio();
        fitAll();
    }

    // The window stands where the game puts it, in the page's middle and scaled to fit it
    // (WebWindowFit.cpp): a drag of Qt's title bar would move it, even off the page's edge,
    // where nothing brings it back. The title bar keeps its presses (which give the game the
    // keyboard) and its close button; only the drag's moves are kept from it.
    function keepTheWindowInPlace() {
        gameArea.addEventListener("pointermove", function (event) {
            var path = event.composedPath ? event.composedPath() : [];
            for (var i = 0; i < path.length; ++i) {
                if (path[i].classList && path[i].classList.contains("title-bar")) {
                    event.stopPropagation();
                    return;
                }
            }
        }, true);
    }

    // Where the main pointer is a finger (a phone or a tablet, which has no mouse and most often
    // no keyboard) the page says how to play by touch, outside the game's area: below it on an
    // upright screen, beside it on a wide one, where the window's height is what limits it. The
    // window is fitted to the rest of the page: Qt hears of the game's area changing size only
    // with the browser's window, so it is told (once it runs: areaChanged).
    function tellHowToPlayByTouch(areaChanged) {
        var touchNotice = document.getElementById("touch-notice");
        if (!touchNotice || typeof window.matchMedia !== "function")
            return;
        var finger = window.matchMedia("(pointer: coarse) and (hover: none)");
        var wide = window.matchMedia("(orientation: landscape)");
        function follow() {
            touchNotice.hidden = !finger.matches;
            var beside = wide.matches, style = touchNotice.style;
            style.top = beside ? "0" : "auto";
            style.right = beside ? "auto" : "0";
            style.width = beside ? "12em" : "auto";
            style.flexDirection = "column";
            style.justifyContent = "center";
            style.display = touchNotice.hidden ? "none" : "flex";
            var shown = !touchNotice.hidden;
            gameArea.style.left = shown && beside ? touchNotice.offsetWidth + "px" : "";
            gameArea.style.bottom = shown && !beside ? touchNotice.offsetHeight + "px" : "";
            areaChanged();
        }
        // Called only when the notice's size changes (a rotation rewraps it), or the pointer or
        // the screen's orientation does.
        if (typeof ResizeObserver === "function")
            new ResizeObserver(follow).observe(touchNotice);
        [finger, wide].forEach(function (query) {
            if (typeof query.addEventListener === "function")
                query.addEventListener("change", follow);
        });
        follow();
    }

    // The game's window gets the keyboard as soon as it is there, as a desktop window that
    // opens does.
    function giveGameTheKeyboard() {
        if (gameArea.contains(document.activeElement))
            return;
        var screen = gameArea.firstElementChild;
        var canvas = screen && screen.shadowRoot && screen.shadowRoot.querySelector("canvas");
        if (canvas)
            canvas.focus();
    }

    function fetched(file) {
        return fetch(file).then(function (response) {
            if (!response.ok)
                throw new Error(file + ": " + response.status + " " + response.statusText);
            return response;
        });
    }

    // The game's WebAssembly is compiled while it downloads, and its faces download meanwhile
    // (faces.json names them and where the game finds them; fonts/README.txt says which they
    // are, and how to use others): the page starts all three at once, not one after another.
    function compiledGame() {
        return fetched("yubikao.wasm").then(function (response) {
            var whole = function (answer) {
                return answer.arrayBuffer().then(function (bytes) {
                    return WebAssembly.compile(bytes);
                });
            };
            if (typeof WebAssembly.compileStreaming !== "function")
                return whole(response);
            // A server that does not call it application/wasm leaves it to be compiled whole.
            var spare = response.clone();
            return WebAssembly.compileStreaming(response).catch(function () {
                return whole(spare);
            });
        });
    }
    function downloadedFaces() {
        return fetched("faces.json").then(function (response) {
            return response.json();
        }).then(function (faces) {
            return Promise.all(faces.map(function (face) {
                return fetched(face.source).then(function (response) {
                    return response.arrayBuffer();
                }).then(function (bytes) {
                    return {destination: face.destination, bytes: new Uint8Array(bytes)};
                });
            }));
        });
    }
    function putFaces(faces, files) {
        faces.forEach(function (face) {
            files.mkdirTree(face.destination.replace(/\/[^\/]*$/, ""));
            files.writeFile(face.destination, face.bytes);
        });
    }

    // After the first visit the page's service worker keeps its files (service-worker.js), and
    // the game plays with the network gone. It is asked for once the game runs, so that what it
    // downloads does not hold up the game's first frame; a browser without it, or a page served
    // where it may not run (plain HTTP from another host), plays all the same.
    function keepThePageForOffline() {
        if (!navigator.serviceWorker)
            return;
        navigator.serviceWorker.register("service-worker.js").catch(function (error) {
            console.warn("The page is not kept for playing offline: " + error);
        });
    }

    var qt = null; // the game's instance of Qt, once it runs
    tellHowToPlayByTouch(function () {
        if (qt)
            qt.qtResizeContainerElement(gameArea);
    });
    var game = compiledGame();
    // The chain below tells of the WebAssembly's failure once the faces are there; until then it
    // is no error of its own (the download cut short as the player reloads the page).
    game.catch(function () {});
    downloadedFaces().then(function (faces) {
        return qtLoad({
            preRun: [function (instance) {
                putFaces(faces, instance.FS);
            }],
            qt: {
                entryFunction: yubikao_entry,
                module: game,
                containerElements: [gameArea],
                // The game draws with its own faces; it never asks to read the computer's.
                localFonts: {familiesCollection: "NoFontFamilies"},
                onLoaded: function () {
                    notice.hidden = true;
                },
                onExit: function (exit) {
                    if (exit.crashed)
                        say("ゲームが止まってしまいました。ページを読み込み直してください。（" +
                                exit.text + "）",
                            "The game stopped. Reload the page to play again. (" + exit.text +
                                ")");
                    else
                        say("ゲームを閉じました。ページを読み込み直すと、また遊べます。",
                            "The game has closed. Reload the page to play again.");
                }
            }
        });
    }).then(function (instance) {
        qt = instance;
        showCanvasesPixelForPixel();
        keepTheWindowInPlace();
        giveGameTheKeyboard();
        keepThePageForOffline();
    }, function (error) {
        say("ゲームを読み込めませんでした。ページを読み込み直してください。（" + error + "）",
            "The game could not be loaded. Reload the page to try again. (" + error + ")");
    });
})();
