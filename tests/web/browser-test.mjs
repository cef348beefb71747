// Drives the web build in Debian's Chromium (headless) through the DevTools
// protocol, with real key and mouse events, and checks what the page shows
// against a model of the queue:
//   - the page is the program's own and its window fills it;
//   - Put, RemFirst and Clear, from the keyboard (Tab, Shift+Tab, Space) and
//     the mouse, change the ring exactly where the model says: every slot is
//     sampled on the ring, which is found on the page, not assumed;
//   - the Count field and the log, copied through the browser's clipboard as
//     a user would copy them, hold the model's count and transcript;
//   - the browser's own keys reach the browser: Qt does not swallow F5,
//     Ctrl+R or Ctrl+W, and F5 reloads the page.
// A screenshot after the tail wraps round goes to the output folder.
// With --bench it measures instead: start-up to the first painted window,
// and a click at 1,000 elements.
//   node browser-test.mjs --url URL --out FOLDER --profile FOLDER [--bench]

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const { values: coArgs } = parseArgs({
    options: {
        url: { type: 'string' },
        out: { type: 'string' },
        profile: { type: 'string' },
        chromium: { type: 'string', default: '/usr/bin/chromium' },
        bench: { type: 'boolean', default: false },
        'browser-keys': { type: 'boolean', default: false },
        runs: { type: 'string', default: '5' },
        site: { type: 'string' },
    },
});
const coViewport = { width: 1000, height: 700 };
const coTitle = 'Varnelle: Unbounded Queue';
const coMinSlots = 8;
// The ring's width as a share of its outer radius, as the picture draws it.
const coRingWidth = 0.42;

// -- The model ----------------------------------------------------------------

// The queue as the README describes it: a circular array that doubles when a
// Put fills its last free slot and halves when a RemFirst leaves it less than
// half used, never below 8 slots; a relocation moves the elements to slot 0 on.
class TModel {
    constructor() {
        this.FCapacity = coMinSlots;
        this.FHead = 0;
        this.FItems = [];
        this.FLog = ['History:', ...this.Views()];
    }
    // AText: the value as the field held it, which the log repeats.
    Put(AValue, AText = String(AValue)) {
        this.FItems.push(AValue);
        if (this.FItems.length === this.FCapacity) {
            this.FCapacity *= 2;
            this.FHead = 0;
        }
        this.FLog.push(`Put ${AText}`, ...this.Views());
    }
    RemFirst() {
        this.RemoveOne();
        this.FLog.push('Pop', ...this.Views());
    }
    Clear() {
        while (this.FItems.length > 0)
            this.RemoveOne();
        this.FLog.push('Clear', ...this.Views());
    }
    RemoveOne() {
        this.FItems.shift();
        this.FHead = (this.FHead + 1) % this.FCapacity;
        if (this.FItems.length < this.FCapacity / 2 && this.FCapacity / 2 >= coMinSlots) {
            this.FCapacity /= 2;
            this.FHead = 0;
        }
    }
    Holds(ASlot) {
        return (ASlot - this.FHead + this.FCapacity) % this.FCapacity < this.FItems.length;
    }
    Slots() {
        const VSlots = new Array(this.FCapacity).fill(null);
        this.FItems.forEach((AValue, AIndex) => { VSlots[(this.FHead + AIndex) % this.FCapacity] = AValue; });
        return VSlots;
    }
    Views() {
        const Field = (AValue) => (AValue === null ? '__' : String(AValue)).padStart(3);
        return [`Intern: [${this.Slots().map(Field).join('')}]`, `Extern: [${this.FItems.map(Field).join('')}]`];
    }
    toString() {
        return `${this.FItems.length} in ${this.FCapacity} slots, head ${this.FHead}`;
    }
}

// -- Pixels -------------------------------------------------------------------

function Distance(A, B) {
    return Math.abs(A[0] - B[0]) + Math.abs(A[1] - B[1]) + Math.abs(A[2] - B[2]);
}

class TShot {
    constructor(ABuffer) {
        const VPng = PNG.sync.read(ABuffer);
        this.FBuffer = ABuffer;
        this.FWidth = VPng.width;
        this.FHeight = VPng.height;
        this.FData = VPng.data;
    }
    At(AX, AY) {
        const VIndex = (Math.round(AY) * this.FWidth + Math.round(AX)) * 4;
        return [this.FData[VIndex], this.FData[VIndex + 1], this.FData[VIndex + 2]];
    }
    Key(AIndex) {
        return (this.FData[AIndex] << 16) | (this.FData[AIndex + 1] << 8) | this.FData[AIndex + 2];
    }
    Colours() {
        const VCounts = new Map();
        for (let i = 0; i < this.FData.length; i += 4)
            VCounts.set(this.Key(i), (VCounts.get(this.Key(i)) ?? 0) + 1);
        return VCounts;
    }
    // The bounding box of the pixels that differ from AOther's, within
    // AWithin when given.
    Changed(AOther, AWithin = { FLeft: 0, FTop: 0, FRight: this.FWidth - 1, FBottom: this.FHeight - 1 }) {
        let VBox = null;
        for (let y = AWithin.FTop; y <= AWithin.FBottom; ++y)
            for (let x = AWithin.FLeft; x <= AWithin.FRight; ++x) {
                const i = (y * this.FWidth + x) * 4;
                if (this.Key(i) !== AOther.Key(i))
                    VBox = Grow(VBox, x, y);
            }
        return VBox;
    }
}

function Grow(ABox, AX, AY) {
    if (ABox === null)
        return { FLeft: AX, FTop: AY, FRight: AX, FBottom: AY };
    return {
        FLeft: Math.min(ABox.FLeft, AX), FTop: Math.min(ABox.FTop, AY),
        FRight: Math.max(ABox.FRight, AX), FBottom: Math.max(ABox.FBottom, AY),
    };
}

function Rgb(AKey) {
    return [(AKey >> 16) & 255, (AKey >> 8) & 255, AKey & 255];
}

// The colour that a Put spread over the most new pixels, leaving out greys
// (text and its smoothing): the fill of the slot it wrote.
function FillColour(ABefore, AAfter) {
    const VBefore = ABefore.Colours();
    let VBest = null;
    let VGain = 0;
    for (const [VKey, VCount] of AAfter.Colours()) {
        const [r, g, b] = Rgb(VKey);
        if (Math.max(r, g, b) - Math.min(r, g, b) < 40)
            continue;
        const VMore = VCount - (VBefore.get(VKey) ?? 0);
        if (VMore > VGain) {
            VGain = VMore;
            VBest = [r, g, b];
        }
    }
    assert.ok(VBest !== null && VGain >= 30, `a Put filled no slot with a colour (${VGain} new pixels)`);
    return VBest;
}

// The ring, found in a shot whose filled slots reach round the whole circle:
// the filled slots are solid patches of the fill colour; a focus frame in a
// like colour is a thin outline and is left out.
function FindRing(AShot, AFill) {
    const VWidth = AShot.FWidth;
    const VSeen = new Uint8Array(VWidth * AShot.FHeight);
    const IsFill = (x, y) => Distance(AShot.At(x, y), AFill) < 40;
    let VRing = null;
    for (let y = 0; y < AShot.FHeight; ++y)
        for (let x = 0; x < VWidth; ++x) {
            if (VSeen[y * VWidth + x] || !IsFill(x, y))
                continue;
            let VBox = null;
            let VArea = 0;
            const VStack = [[x, y]];
            VSeen[y * VWidth + x] = 1;
            while (VStack.length > 0) {
                const [px, py] = VStack.pop();
                ++VArea;
                VBox = Grow(VBox, px, py);
                for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
                    if (nx < 0 || ny < 0 || nx >= VWidth || ny >= AShot.FHeight || VSeen[ny * VWidth + nx])
                        continue;
                    if (IsFill(nx, ny)) {
                        VSeen[ny * VWidth + nx] = 1;
                        VStack.push([nx, ny]);
                    }
                }
            }
            const VBoxArea = (VBox.FRight - VBox.FLeft + 1) * (VBox.FBottom - VBox.FTop + 1);
            if (VArea >= 30 && VArea / VBoxArea >= 0.25) {
                VRing = VRing === null ? VBox : Grow(Grow(VRing, VBox.FLeft, VBox.FTop), VBox.FRight, VBox.FBottom);
            }
        }
    assert.ok(VRing !== null, 'no filled slot found on the page');
    const VAcross = VRing.FRight - VRing.FLeft + 1;
    const VDown = VRing.FBottom - VRing.FTop + 1;
    assert.ok(Math.abs(VAcross - VDown) <= 4 && VAcross >= 40,
        `the filled slots do not form a ring: ${VAcross} x ${VDown} pixels`);
    const VOuter = VAcross / 2;
    return {
        FX: (VRing.FLeft + VRing.FRight) / 2,
        FY: (VRing.FTop + VRing.FBottom) / 2,
        FOuter: VOuter,
        FInner: VOuter * (1 - coRingWidth),
    };
}

// The title bar of a window in a frame: the rows near the top of the page
// that are mostly the fill colour, and how far that colour runs along them.
function FindTitleBar(AShot, AFill, AMust = true) {
    const IsFill = (x, y) => Distance(AShot.At(x, y), AFill) < 40;
    let VBar = null;
    for (let y = 0; y < Math.min(60, AShot.FHeight); ++y) {
        let VCount = 0;
        for (let x = 0; x < AShot.FWidth; ++x)
            VCount += IsFill(x, y);
        if (VCount >= AShot.FWidth / 2) {
            let VLeft = 0;
            while (!IsFill(VLeft, y)) ++VLeft;
            let VRight = AShot.FWidth - 1;
            while (!IsFill(VRight, y)) --VRight;
            VBar = VBar === null ? { FLeft: VLeft, FTop: y, FRight: VRight, FBottom: y } : Grow(VBar, VLeft, y);
            VBar = Grow(VBar, VRight, y);
        } else if (VBar !== null) {
            break;
        }
    }
    if (AMust)
        assert.ok(VBar !== null && VBar.FBottom - VBar.FTop >= 10, 'no window in a frame: no title bar found');
    return VBar;
}

// Where slot ASlot of ACapacity is drawn: AAt of the way round the slot
// (0.5 is its middle) and ADepth of the way from the ring's outer edge to its
// inner edge, as the picture places it.
function SlotPoint(ARing, ASlot, ACapacity, AAt, ADepth) {
    const VRadius = ARing.FOuter - ADepth * (ARing.FOuter - ARing.FInner);
    const VAngle = 2 * Math.PI * (ASlot + AAt) / ACapacity;
    return [ARing.FX + VRadius * Math.sin(VAngle), ARing.FY - VRadius * Math.cos(VAngle)];
}

// Every slot of the ring is filled exactly where the model holds an element.
// A slot is sampled at 15 points away from its edges: a filled slot shows
// its fill at several of them, round the value written over its middle (at
// 16 slots the value covers most of the slot); a free one at none.
function CheckRing(AShot, ARing, AFill, AModel, AWhat) {
    const VFilled = [];
    for (let VSlot = 0; VSlot < AModel.FCapacity; ++VSlot) {
        let VHits = 0;
        for (const VAt of [0.25, 0.375, 0.5, 0.625, 0.75])
            for (const VDepth of [0.2, 0.5, 0.8])
                VHits += Distance(AShot.At(...SlotPoint(ARing, VSlot, AModel.FCapacity, VAt, VDepth)), AFill) < 60;
        assert.ok(VHits >= 3 || VHits === 0, `${AWhat}: slot ${VSlot} is neither filled nor free (${VHits} of 15)`);
        VFilled.push(VHits >= 3);
    }
    const VExpected = Array.from({ length: AModel.FCapacity }, (_, i) => AModel.Holds(i));
    assert.equal(VFilled.map(Number).join(''), VExpected.map(Number).join(''),
        `${AWhat}: the ring's filled slots (1) against the model's elements, ${AModel}`);
}

// -- The browser --------------------------------------------------------------

// Recorded in the page before the program loads: when WebGL first draws
// (Qt's compositor draws the window), and for each key whether the page's
// handlers (Qt's) kept the browser from acting on it.
function Instrument() {
    window.VarnelleProbe = { FFirstDraw: null, FDraws: 0, FKeys: [] };
    for (const VProto of [window.WebGLRenderingContext?.prototype, window.WebGL2RenderingContext?.prototype]) {
        if (!VProto)
            continue;
        for (const VName of ['drawArrays', 'drawElements']) {
            const VOriginal = VProto[VName];
            VProto[VName] = function (...AArgs) {
                if (window.VarnelleProbe.FFirstDraw === null)
                    window.VarnelleProbe.FFirstDraw = performance.now();
                ++window.VarnelleProbe.FDraws;
                return VOriginal.apply(this, AArgs);
            };
        }
    }
    // Frames in which Qt drew, from the start to the end of their callback,
    // and when a mouse button's release reached the page and when the
    // page's handlers (Qt's) were done with it.
    window.VarnelleProbe.FFrames = [];
    const VRequestFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (ACallback) => VRequestFrame((ATime) => {
        const VDraws = window.VarnelleProbe.FDraws;
        const VStart = performance.now();
        ACallback(ATime);
        if (window.VarnelleProbe.FDraws > VDraws)
            window.VarnelleProbe.FFrames.push([VStart, performance.now()]);
    });
    window.addEventListener('pointerup', () => { window.VarnelleProbe.FUp = performance.now(); }, true);
    window.addEventListener('pointerup', () => { window.VarnelleProbe.FUpDone = performance.now(); });
    // Bubbling to the window comes after the canvas's own handlers. The
    // session's storage keeps the keys across a reload.
    window.addEventListener('keydown', (AEvent) => {
        const VKey = { FKey: AEvent.key, FCtrl: AEvent.ctrlKey, FKept: AEvent.defaultPrevented };
        window.VarnelleProbe.FKeys.push(VKey);
        const VSession = JSON.parse(sessionStorage.getItem('VarnelleKeys') ?? '[]');
        sessionStorage.setItem('VarnelleKeys', JSON.stringify([...VSession, VKey]));
    });
}

const coFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];

async function Launch() {
    return puppeteer.launch({
        executablePath: coArgs.chromium,
        headless: true,
        userDataDir: coArgs.profile,
        defaultViewport: coViewport,
        args: coFlags,
    });
}

async function Open(ABrowser) {
    const VPage = await ABrowser.newPage();
    VPage.on('pageerror', (AError) => console.log(`page error: ${AError.message}`));
    VPage.on('console', (AMessage) => {
        if (AMessage.type() === 'error')
            console.log(`page console: ${AMessage.text()}`);
    });
    await VPage.evaluateOnNewDocument(Instrument);
    return VPage;
}

// Loads the page and waits until the window is drawn; returns the time from
// the start of the navigation to the first draw, in milliseconds.
async function Load(APage, ANavigate = true) {
    if (ANavigate)
        await APage.goto(coArgs.url, { waitUntil: 'load' });
    await APage.waitForFunction(() => window.VarnelleProbe.FFirstDraw !== null
        && document.querySelector('canvas') !== null, { timeout: 120000, polling: 20 });
    await Settle(APage);
    return APage.evaluate(() => window.VarnelleProbe.FFirstDraw);
}

// Two animation frames: Qt paints what an event changed in the next one.
async function Settle(APage) {
    await APage.evaluate(() => new Promise((AResolve) =>
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(AResolve, 30)))));
}

async function Shoot(APage) {
    await Settle(APage);
    return new TShot(await APage.screenshot({ type: 'png' }));
}

async function Press(APage, AKey, ATimes = 1) {
    for (let i = 0; i < ATimes; ++i) {
        await APage.keyboard.press(AKey);
        await Settle(APage);
    }
}

async function ShiftTab(APage) {
    await APage.keyboard.down('Shift');
    await APage.keyboard.press('Tab');
    await APage.keyboard.up('Shift');
    await Settle(APage);
}

async function Chord(APage, AModifier, AKey) {
    await APage.keyboard.down(AModifier);
    await APage.keyboard.press(AKey);
    await APage.keyboard.up(AModifier);
    await Settle(APage);
}

// The text of the focused field, copied as a user copies it: Ctrl+A, Ctrl+C,
// then read from the browser's clipboard.
async function CopyFocused(APage) {
    await APage.evaluate(() => navigator.clipboard.writeText(''));
    await Chord(APage, 'Control', 'a');
    await Chord(APage, 'Control', 'c');
    return APage.evaluate(() => navigator.clipboard.readText());
}

async function Click(APage, ABox) {
    await APage.mouse.click((ABox.FLeft + ABox.FRight) / 2, (ABox.FTop + ABox.FBottom) / 2);
    await Settle(APage);
}

// -- The test -------------------------------------------------------------------

// The page may use the clipboard, as a user lets it.
async function AllowClipboard(ABrowser) {
    await ABrowser.defaultBrowserContext().overridePermissions(new URL(coArgs.url).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

async function Test(ABrowser) {
    await AllowClipboard(ABrowser);
    const VPage = await Open(ABrowser);
    const VRequests = [];
    VPage.on('request', (ARequest) => VRequests.push(new URL(ARequest.url()).pathname));
    const VFirstDraw = await Load(VPage);
    // The page loads the program's files and nothing else, not even an icon.
    assert.deepEqual([...new Set(VRequests)].sort(), ['/', '/qtloader.js', '/varnelle.js', '/varnelle.wasm']);
    console.log(`window drawn ${VFirstDraw.toFixed(0)} ms after the navigation began`);

    // The page is the program's: its title, no loading text left, no image
    // of the toolkit's, one canvas over the whole page, holding the focus.
    const VPageState = await VPage.evaluate(() => {
        const VCanvas = document.querySelector('canvas');
        const VRect = VCanvas.getBoundingClientRect();
        return {
            // The copy for screen readers aside, which must show nothing.
            FTitle: document.title, FImages: document.images.length,
            FText: document.body.innerText.replace(document.getElementById('mirror').innerText, '').trim(),
            FMirror: (() => {
                const VMirror = document.getElementById('mirror');
                const VBox = VMirror.getBoundingClientRect();
                return VBox.width <= 1 && VBox.height <= 1 && getComputedStyle(VMirror).display !== 'none'
                    && getComputedStyle(VMirror).clipPath === 'inset(50%)';
            })(),
            FCanvases: document.querySelectorAll('canvas').length,
            FRect: [VRect.left, VRect.top, VRect.width, VRect.height],
            FFocused: document.activeElement === VCanvas,
        };
    });
    assert.equal(VPageState.FTitle, coTitle);
    assert.equal(VPageState.FText, '', 'text left on the page beside the window');
    assert.ok(VPageState.FMirror, 'the copy for screen readers shows, or is left out of the page');
    assert.equal(VPageState.FImages, 0);
    assert.equal(VPageState.FCanvases, 1);
    assert.deepEqual(VPageState.FRect, [0, 0, coViewport.width, coViewport.height]);
    assert.ok(VPageState.FFocused, 'the window does not have the keyboard focus');

    const VModel = new TModel();
    const VStates = [];
    const Record = async (AWhat) => {
        VStates.push({ FShot: await Shoot(VPage), FModel: structuredClone(VModel), FWhat: AWhat });
        Object.setPrototypeOf(VStates.at(-1).FModel, TModel.prototype);
    };
    await Record('start');
    assert.ok(VStates[0].FShot.Colours().size > 50, 'the page shows no window, only a few colours');

    // The keyboard, as the README has it: the focus starts on Clear, Tab
    // skips the greyed-out RemFirst, Space presses the focused button.
    // 5 Puts, 3 RemFirsts, 5 Puts: the tail wraps round to slot 2.
    await Press(VPage, 'Tab');
    for (let i = 0; i < 5; ++i) {
        await Press(VPage, 'Space');
        VModel.Put(i);
        await Record(`Put ${i}`);
    }
    await ShiftTab(VPage);
    for (let i = 0; i < 3; ++i) {
        await Press(VPage, 'Space');
        VModel.RemFirst();
        await Record('RemFirst');
    }
    await Press(VPage, 'Tab');
    for (let i = 5; i < 10; ++i) {
        await Press(VPage, 'Space');
        VModel.Put(i);
        await Record(`Put ${i}`);
    }
    const VWrapped = VStates.at(-1);
    fs.writeFileSync(path.join(coArgs.out, 'web-wraparound.png'), VWrapped.FShot.FBuffer);

    // The ring, from the wrapped state, whose seven elements reach round the
    // circle; then every state so far, the start and the single Puts too.
    const VFill = FillColour(VStates[1].FShot, VStates[2].FShot);
    const VRing = FindRing(VWrapped.FShot, VFill);
    console.log(`ring at (${VRing.FX}, ${VRing.FY}), outer radius ${VRing.FOuter}; fill rgb(${VFill})`);
    for (const VState of VStates)
        CheckRing(VState.FShot, VRing, VFill, VState.FModel, VState.FWhat);

    // The count and the log, copied: Tab from Put goes to Random, the value
    // field, Count, then the log.
    await Press(VPage, 'Tab', 3);
    assert.equal(await CopyFocused(VPage), String(VModel.FItems.length), 'the Count field');
    await Press(VPage, 'Tab');
    assert.equal((await CopyFocused(VPage)).replace(/\r\n/g, '\n'), VModel.FLog.join('\n'), 'the log');

    // A value typed into the field, in hexadecimal: from the log, Tab goes
    // round to Clear, then RemFirst, Put, Random and the field.
    await Press(VPage, 'Tab', 5);
    await Chord(VPage, 'Control', 'a');
    await VPage.keyboard.type('$F');
    await ShiftTab(VPage);
    await ShiftTab(VPage);
    // The mouse, on buttons found by where the focus frame moves.
    const { FPut: VPutBox, FRemove: VRemoveBox, FClear: VClearBox } = await FindButtons(VPage);
    console.log(`Put at ${JSON.stringify(VPutBox)}, RemFirst at ${JSON.stringify(VRemoveBox)}, `
        + `Clear at ${JSON.stringify(VClearBox)}`);

    await Click(VPage, VRemoveBox);
    VModel.RemFirst();
    CheckRing(await Shoot(VPage), VRing, VFill, VModel, 'RemFirst clicked');
    await Click(VPage, VPutBox);
    VModel.Put(15, '$F');
    CheckRing(await Shoot(VPage), VRing, VFill, VModel, 'Put clicked');
    // Now full but for one slot: the next Put doubles the storage.
    await Click(VPage, VPutBox);
    VModel.Put(16);
    assert.equal(VModel.FCapacity, 16);
    CheckRing(await Shoot(VPage), VRing, VFill, VModel, 'Put clicked, storage doubled');
    await Click(VPage, VClearBox);
    VModel.Clear();
    CheckRing(await Shoot(VPage), VRing, VFill, VModel, 'Clear clicked');

    // After the clicks, the count and the log once more: the focus is on
    // Clear; Tab skips the greyed-out RemFirst.
    await Press(VPage, 'Tab', 4);
    assert.equal(await CopyFocused(VPage), '0', 'the Count field after Clear');
    await Press(VPage, 'Tab');
    assert.equal((await CopyFocused(VPage)).replace(/\r\n/g, '\n'), VModel.FLog.join('\n'), 'the log after the clicks');

    // F2 opens the storage window, in a frame over the main window (a title
    // bar across the top of the page, in the fill colour); its close button,
    // the last in the title bar, brings the main window back as it was, and
    // the keyboard with it.
    const VBeforeStorage = await Shoot(VPage);
    await Press(VPage, 'F2');
    const VTitleBar = FindTitleBar(await Shoot(VPage), VFill);
    console.log(`storage window's title bar: ${JSON.stringify(VTitleBar)}`);
    const VTitleHeight = VTitleBar.FBottom - VTitleBar.FTop + 1;
    await VPage.mouse.click(VTitleBar.FRight - 2 - (VTitleHeight - 4) / 2, VTitleBar.FTop + VTitleHeight / 2);
    const VAfterStorage = await Shoot(VPage);
    assert.equal(FindTitleBar(VAfterStorage, VFill, false), null, 'the storage window did not close');
    CheckRing(VAfterStorage, VRing, VFill, VModel, 'the storage window closed');
    const VRingBox = {
        FLeft: Math.round(VRing.FX - VRing.FOuter - 2), FRight: Math.round(VRing.FX + VRing.FOuter + 2),
        FTop: Math.round(VRing.FY - VRing.FOuter - 2), FBottom: Math.round(VRing.FY + VRing.FOuter + 2),
    };
    assert.equal(VAfterStorage.Changed(VBeforeStorage, VRingBox), null, 'the ring differs after the storage window');

    // Qt keeps Tab (the focus moves inside the window) and leaves F5,
    // Ctrl+R and Ctrl+W to the browser. (Headless, the browser itself acts
    // on none of them: BrowserKeys tries them in a browser with a window.)
    await VPage.evaluate(() => { window.VarnelleProbe.FKeys = []; });
    await Press(VPage, 'Tab');
    await Press(VPage, 'F5');
    await Chord(VPage, 'Control', 'r');
    await Chord(VPage, 'Control', 'w');
    const VKeys = await VPage.evaluate(() => window.VarnelleProbe.FKeys);
    const Kept = (AKey, ACtrl) => VKeys.find((AEntry) => AEntry.FKey === AKey && AEntry.FCtrl === ACtrl)?.FKept;
    assert.equal(Kept('Tab', false), true, 'Qt did not keep Tab');
    assert.equal(Kept('F5', false), false, 'Qt kept F5 from the browser');
    assert.equal(Kept('r', true), false, 'Qt kept Ctrl+R from the browser');
    assert.equal(Kept('w', true), false, 'Qt kept Ctrl+W from the browser');
    await VPage.close();

    // Opened from the disk, the page says where it must be put instead.
    if (coArgs.site) {
        const VFilePage = await ABrowser.newPage();
        await VFilePage.goto(`file://${path.resolve(coArgs.site)}/index.html`, { waitUntil: 'load' });
        assert.match(await VFilePage.evaluate(() => document.body.innerText), /only from a web server/);
        await VFilePage.close();
    }
}

// The page's copy of the windows for screen readers, read from Chromium's
// accessibility tree as a screen reader reads it: the controls' roles and
// names in the desktop's Tab order, what the live region says after each
// command, and the storage window's slots; commands pressed through the tree.
async function Mirror(ABrowser) {
    const VPage = await Open(ABrowser);
    await Load(VPage);
    const Nodes = (ANode) => [ANode, ...(ANode.children ?? []).flatMap(Nodes)];
    const Tree = async () => Nodes(await VPage.accessibility.snapshot({ interestingOnly: false }));
    const Live = () => VPage.$eval('#mirror-live', (AElement) => AElement.textContent);
    // What a screen reader reads of an item of a list: the text in it.
    const Words = (ANode) => Nodes(ANode).filter((AText) => AText.role === 'StaticText').map((AText) => AText.name)
        .join('');
    // A press as a screen reader makes it: on the control the tree names.
    const PressNamed = async (AName) => {
        const VControl = await VPage.$(`aria/${AName}[role="button"]`);
        assert.ok(VControl, `no button ${AName} in the accessibility tree`);
        await VControl.evaluate((AElement) => AElement.click());
        await Settle(VPage);
    };

    const VControls = (await Tree()).filter((ANode) => ['button', 'textbox'].includes(ANode.role))
        .map((ANode) => `${ANode.role} ${ANode.name}${ANode.disabled ? ' (disabled)' : ''}`);
    assert.deepEqual(VControls, ['button Clear', 'button RemFirst (disabled)', 'button Put', 'button Random',
        'textbox Value to put', 'textbox Count', 'button Storage window (F2)']);
    assert.equal(await Live(), '', 'the live region says something before any command');

    await PressNamed('Put');
    assert.equal(await Live(), 'Put 0. Count 1. queue, 0. 8 slots, 1 element at slot 0, head at slot 0, '
        + 'tail at slot 1.');
    await PressNamed('Put');
    await PressNamed('Storage window (F2)');
    const VSlots = (await Tree()).find((ANode) => ANode.role === 'list' && ANode.name === 'Storage slots');
    assert.ok(VSlots, 'no list of the storage slots');
    const VWords = Nodes(VSlots).filter((ANode) => ANode.role === 'listitem').map(Words);
    assert.deepEqual(VWords.slice(0, 3), ['slot 0 of 8, element 1 of 2, value 0, head',
        'slot 1 of 8, element 2 of 2, value 1', 'slot 2 of 8, free, tail']);
    assert.equal(VWords.length, 8);

    await PressNamed('RemFirst');
    assert.match(await Live(), /^Pop\. Count 1\. queue, 1\. 8 slots, 1 element at slot 1, head at slot 1, tail at slot 2\./);
    await PressNamed('Clear');
    assert.match(await Live(), /^Clear\. Count 0\. queue empty\. 8 slots, no elements, head and tail at slot 2\./);
    const VAfter = await Tree();
    assert.ok(VAfter.some((ANode) => ANode.role === 'button' && ANode.name === 'RemFirst' && ANode.disabled),
        'RemFirst is not greyed out on an empty queue');
    assert.ok(VAfter.some((ANode) => ANode.role === 'textbox' && ANode.name === 'Count' && ANode.value === '0'),
        'the Count field does not show 0');
    const VCleared = Nodes(VAfter.find((ANode) => ANode.role === 'list' && ANode.name === 'Storage slots'))
        .filter((ANode) => ANode.role === 'listitem').map(Words);
    assert.equal(VCleared[2], 'slot 2 of 8, free, head and tail');
    // The value field types into the program's: Put greys out while it
    // holds no number, and its description says why.
    const VField = await VPage.$('aria/Value to put[role="textbox"]');
    await VField.evaluate((AElement) => AElement.select());
    await VField.focus();
    await VPage.keyboard.type('-');
    await Settle(VPage);
    const VTyped = await Tree();
    assert.ok(VTyped.some((ANode) => ANode.role === 'button' && ANode.name === 'Put' && ANode.disabled),
        'Put is not greyed out while the field holds "-"');
    assert.match(await VField.evaluate((AElement) => AElement.getAttribute('aria-description')),
        /Put is unavailable, - is not a whole number/);
    await VPage.keyboard.type('5');
    await PressNamed('Put');
    assert.match(await Live(), /^Put -5\. Count 1\. queue, -5\./);
    console.log(`screen reader's copy: ${VControls.join(', ')}; after a Put typed in: "${await Live()}"`);
    await VPage.close();
}

// A lesson in the page's link opens with the page; Ctrl+Right plays it a
// command at a time through the main window's buttons, and the live region
// says where the lesson stands; Ctrl+Left goes back one, from a fresh queue.
// The storage slots the page mirrors show the queue each time. A link with
// a mistake opens nothing and plays nothing.
async function LessonLink(ABrowser) {
    const VLesson = '> Watch the head.\nstorage\nput 5\nput 6\nremfirst\n> The head moved on, to slot 1.\n';
    const VPage = await Open(ABrowser);
    const Nodes = (ANode) => [ANode, ...(ANode.children ?? []).flatMap(Nodes)];
    const Words = (ANode) => Nodes(ANode).filter((AText) => AText.role === 'StaticText').map((AText) => AText.name)
        .join('');
    const Slots = async () => {
        const VTree = Nodes(await VPage.accessibility.snapshot({ interestingOnly: false }));
        const VList = VTree.find((ANode) => ANode.role === 'list' && ANode.name === 'Storage slots');
        return VList ? Nodes(VList).filter((ANode) => ANode.role === 'listitem').map(Words) : [];
    };
    const Live = () => VPage.$eval('#mirror-live', (AElement) => AElement.textContent);
    await VPage.goto(`${coArgs.url}#lesson=${encodeURIComponent(VLesson)}`, { waitUntil: 'load' });
    await Load(VPage, false);
    // The lesson opens with the focus on Next; Tab past To the end and the
    // note reaches Copy link, which puts the lesson's link on the clipboard.
    await VPage.evaluate(() => navigator.clipboard.writeText(''));
    await Press(VPage, 'Tab', 3);
    await Press(VPage, 'Space');
    const VLink = await VPage.evaluate(() => navigator.clipboard.readText());
    assert.ok(VLink.startsWith(`${coArgs.url}#lesson=`), `the link copied: ${VLink}`);
    assert.equal(decodeURIComponent(VLink.slice(VLink.indexOf('#lesson=') + '#lesson='.length)), VLesson,
        'the link copied carries another lesson');
    const VSaid = [];
    // A note is said when it comes, not again with each command it stays over.
    for (const VExpected of ['command 1 of 4, storage', 'command 2 of 4, put 5', 'command 3 of 4, put 6',
        'command 4 of 4, remfirst. The head moved on, to slot 1.']) {
        await Chord(VPage, 'Control', 'ArrowRight');
        VSaid.push(await Live());
        assert.ok(VSaid.at(-1).startsWith(VExpected), `after ${VSaid.length} commands of the lesson: ${VSaid.at(-1)}`);
    }
    assert.deepEqual((await Slots()).slice(0, 3), ['slot 0 of 8, free', 'slot 1 of 8, element 1 of 1, value 6, head',
        'slot 2 of 8, free, tail']);
    await Chord(VPage, 'Control', 'ArrowLeft');
    assert.ok((await Live()).startsWith('command 3 of 4, put 6'), `Back: ${await Live()}`);
    assert.deepEqual((await Slots()).slice(0, 2), ['slot 0 of 8, element 1 of 2, value 5, head',
        'slot 1 of 8, element 2 of 2, value 6']);
    await VPage.close();

    const VBad = await Open(ABrowser);
    await VBad.goto(`${coArgs.url}#lesson=${encodeURIComponent('storage\nput x\n')}`, { waitUntil: 'load' });
    await Load(VBad, false);
    await Chord(VBad, 'Control', 'ArrowRight');
    assert.equal(await VBad.$eval('#mirror-live', (AElement) => AElement.textContent), '',
        'a lesson with a mistake played a command');
    await VBad.close();
    console.log(`a lesson from the link: ${VSaid.join(' | ')}`);

    // Every lesson that ships, from its link, played to its end by Ctrl+End.
    const VFolder = new URL('../../lessons/', import.meta.url);
    for (const VName of fs.readdirSync(VFolder).filter((AName) => AName.endsWith('.txt')).sort()) {
        const VText = fs.readFileSync(new URL(VName, VFolder), 'utf8');
        const VCommands = VText.split('\n').map((ALine) => ALine.trim())
            .filter((ALine) => ALine !== '' && !ALine.startsWith('#') && !ALine.startsWith('>')).length;
        const VShipped = await Open(ABrowser);
        await VShipped.goto(`${coArgs.url}#lesson=${encodeURIComponent(VText)}`, { waitUntil: 'load' });
        await Load(VShipped, false);
        await Chord(VShipped, 'Control', 'End');
        const VEnd = await VShipped.$eval('#mirror-live', (AElement) => AElement.textContent);
        assert.ok(VEnd.startsWith(`command ${VCommands} of ${VCommands},`), `${VName} from its link: ${VEnd}`);
        console.log(`${VName} from its link, to its end: ${VEnd.split('.')[0]}`);
        await VShipped.screenshot({ path: path.join(coArgs.out, `web-lesson-${VName.replace(/\.txt$/, '')}.png`) });
        await VShipped.close();
    }
}

// Save drawing in the browser downloads the file: F2, Tab to Save drawing
// (the slots, the steps, Predict, the score, Reset score, the counts,
// Reset counts), Space for its menu, Right into "All four on one slide",
// Down to "As a PNG image…", Enter. The download is a PNG of a slide.
async function SaveDownload(ABrowser) {
    const VPage = await Open(ABrowser);
    const VFolder = path.join(coArgs.out, 'downloads');
    fs.rmSync(VFolder, { recursive: true, force: true });
    fs.mkdirSync(VFolder, { recursive: true });
    const VSession = await VPage.target().createCDPSession();
    await VSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: VFolder });
    await Load(VPage);
    await Press(VPage, 'F2');
    await Press(VPage, 'Tab', 7);
    for (const VKey of ['Space', 'ArrowRight', 'ArrowDown', 'Enter'])
        await Press(VPage, VKey);
    const VFile = path.join(VFolder, 'varnelle-storage.png');
    for (let i = 0; i < 100 && !fs.existsSync(VFile); ++i)
        await new Promise((AResolve) => setTimeout(AResolve, 100));
    assert.ok(fs.existsSync(VFile), `no download: ${fs.readdirSync(VFolder).join(', ')}`);
    const VImage = PNG.sync.read(fs.readFileSync(VFile));
    assert.deepEqual([VImage.width, VImage.height], [1920, 1080], 'the downloaded slide is not 1920 x 1080');
    console.log(`Save drawing downloaded ${path.basename(VFile)}, ${VImage.width} x ${VImage.height}`);
    await VPage.close();
}

// The part two boxes share.
function Both(A, B) {
    return {
        FLeft: Math.max(A.FLeft, B.FLeft), FTop: Math.max(A.FTop, B.FTop),
        FRight: Math.min(A.FRight, B.FRight), FBottom: Math.min(A.FBottom, B.FBottom),
    };
}

// The boxes of the Put and RemFirst buttons, from where the focus frame
// moves: what changes when the focus leaves a button for either neighbour is
// that button and the neighbour, so the two changes share the button alone.
// The focus starts on Put, with RemFirst enabled, and ends there.
async function FindButtons(APage) {
    const VOnPut = await Shoot(APage);
    await Press(APage, 'Tab');
    const VOnRandom = await Shoot(APage);
    await ShiftTab(APage);
    await ShiftTab(APage);
    const VOnRemove = await Shoot(APage);
    await ShiftTab(APage);
    const VOnClear = await Shoot(APage);
    await Press(APage, 'Tab', 2);
    const VPutRemove = VOnRemove.Changed(VOnPut);
    const VRemoveClear = VOnClear.Changed(VOnRemove);
    const VRemove = Both(VPutRemove, VRemoveClear);
    // Clear's other neighbour is the log, whose frame is the log's size:
    // Clear is what changed beside RemFirst, on the side away from it.
    const VClear = { ...VRemoveClear };
    if (VRemoveClear.FTop < VRemove.FTop)
        VClear.FBottom = VRemove.FTop - 1;
    else if (VRemoveClear.FBottom > VRemove.FBottom)
        VClear.FTop = VRemove.FBottom + 1;
    else if (VRemoveClear.FLeft < VRemove.FLeft)
        VClear.FRight = VRemove.FLeft - 1;
    else
        VClear.FLeft = VRemove.FRight + 1;
    const VButtons = { FPut: Both(VOnRandom.Changed(VOnPut), VPutRemove), FRemove: VRemove, FClear: VClear };
    for (const [VName, VBox] of Object.entries(VButtons))
        assert.ok(VBox.FRight - VBox.FLeft >= 10 && VBox.FBottom - VBox.FTop >= 10, `${VName} was not found`);
    return VButtons;
}

function Median(AValues) {
    const VSorted = [...AValues].sort((A, B) => A - B);
    const VMiddle = Math.floor(VSorted.length / 2);
    return VSorted.length % 2 ? VSorted[VMiddle] : (VSorted[VMiddle - 1] + VSorted[VMiddle]) / 2;
}

async function Bench(ABrowser) {
    const VRuns = Number(coArgs.runs);
    // Start-up on a first visit: a new browser context each time, with an
    // empty cache; then on return visits, reloading in one context, with the
    // browser's cache and its compiled code.
    const VFirst = [];
    for (let i = 0; i < VRuns; ++i) {
        const VContext = await ABrowser.createBrowserContext();
        const VPage = await VContext.newPage();
        await VPage.evaluateOnNewDocument(Instrument);
        VFirst.push(await Load(VPage));
        await VContext.close();
    }
    const VReturn = [];
    await AllowClipboard(ABrowser);
    const VPage = await Open(ABrowser);
    await Load(VPage);
    for (let i = 0; i < VRuns; ++i)
        VReturn.push(await Load(VPage));
    const Times = (ATimes) => `median ${Median(ATimes).toFixed(0)} ms (${ATimes.map((t) => t.toFixed(0)).join(', ')})`;
    console.log(`first painted window, first visit: ${Times(VFirst)}`);
    console.log(`first painted window, return visit: ${Times(VReturn)}`);

    // A click on Put with 1,000 elements, valued 0 to 99 over and over as
    // in the desktop benchmark: filled with Space on Put, the value field
    // set back to 0 after every hundred.
    await Load(VPage);
    await Press(VPage, 'Tab');
    const VButtons = await FindButtons(VPage);
    const ResetValue = async () => {
        await Press(VPage, 'Tab', 2);
        await Chord(VPage, 'Control', 'a');
        await VPage.keyboard.type('0');
        await ShiftTab(VPage);
        await ShiftTab(VPage);
    };
    for (let VHundred = 0; VHundred < 10; ++VHundred) {
        for (let i = 0; i < 100; ++i)
            await VPage.keyboard.press('Space');
        await ResetValue();
    }
    const VClicks = [];
    for (let i = 0; i < 15; ++i) {
        await VPage.evaluate(() => { window.VarnelleProbe.FFrames = []; });
        await Click(VPage, VButtons.FPut);
        await Settle(VPage);
        VClicks.push(await VPage.evaluate(() => {
            const VProbe = window.VarnelleProbe;
            const VFrame = VProbe.FFrames.find(([VStart]) => VStart >= VProbe.FUpDone);
            return { FHandled: VProbe.FUpDone - VProbe.FUp, FPaint: VFrame[1] - VFrame[0], FShown: VFrame[1] - VProbe.FUp };
        }));
    }
    await VPage.evaluate(() => { window.VarnelleProbe.FKeys = []; });
    // The count, copied: 1,015 once the clicks are done.
    await Press(VPage, 'Tab', 3);
    const VCount = await CopyFocused(VPage);
    console.log(`count after the clicks: ${VCount}`);
    const Ms = (AKey) => Median(VClicks.map((AClick) => AClick[AKey])).toFixed(2);
    console.log(`click on Put at 1,000 to 1,014 elements, medians of ${VClicks.length}: handled ${Ms('FHandled')} ms, `
        + `painted in ${Ms('FPaint')} ms, on the page ${Ms('FShown')} ms after the release`);
    const VHandled = VClicks.map((AClick) => AClick.FHandled + AClick.FPaint);
    console.log(`handling plus paint: median ${Median(VHandled).toFixed(2)} ms `
        + `(${VHandled.map((t) => t.toFixed(1)).join(', ')})`);
}

// The browser's own keys, in a browser with a window on the X server that
// DISPLAY names (with a window manager), pressed there as real keys: headless,
// and for keys sent through the DevTools protocol, the browser acts on none
// of them. The page first gets a click, as from a user, which gives it the
// keyboard.
async function BrowserKeys() {
    const VBrowser = await puppeteer.launch({
        executablePath: coArgs.chromium,
        headless: false,
        userDataDir: coArgs.profile,
        defaultViewport: null,
        args: [...coFlags, '--window-size=1000,700', '--app=about:blank'],
    });
    try {
        const [VPage] = await VBrowser.pages();
        await VPage.evaluateOnNewDocument(Instrument);
        await Load(VPage);
        const Tool = (...AArgs) => execFileSync('xdotool', AArgs, { encoding: 'utf8' }).trim();
        const VWindow = Tool('search', '--sync', '--name', coTitle).split('\n')[0];
        Tool('windowactivate', '--sync', VWindow);
        const Focus = async () => {
            // The left edge of the window, in the log: a click there presses nothing.
            Tool('mousemove', '--window', VWindow, '10', '350', 'click', '1');
            await Settle(VPage);
        };
        const Keys = () => VPage.evaluate(() => JSON.parse(sessionStorage.getItem('VarnelleKeys') ?? '[]'));
        const Reload = async (AKey) => {
            await Focus();
            const VNavigation = VPage.waitForNavigation({ timeout: 20000 });
            Tool('key', AKey);
            await VNavigation;
            await Load(VPage, false);
            console.log(`${AKey} reloaded the page`);
        };
        await Focus();
        Tool('key', 'Tab');
        await Settle(VPage);
        assert.deepEqual((await Keys()).at(-1), { FKey: 'Tab', FCtrl: false, FKept: true }, 'Tab did not reach Qt');
        await Reload('F5');
        assert.deepEqual((await Keys()).at(-1), { FKey: 'F5', FCtrl: false, FKept: false });
        await Reload('ctrl+r');
        assert.deepEqual((await Keys()).at(-1), { FKey: 'r', FCtrl: true, FKept: false });
        // Ctrl+W closes the app's window, its only page.
        await Focus();
        const VClosed = new Promise((AResolve) => VPage.once('close', AResolve));
        Tool('key', 'ctrl+w');
        await Promise.race([VClosed, new Promise((_, AReject) =>
            setTimeout(() => AReject(new Error('Ctrl+W did not close the page')), 20000))]);
        console.log('ctrl+w closed the page');
    } finally {
        await VBrowser.close();
    }
}

if (coArgs['browser-keys']) {
    await BrowserKeys();
    console.log('browser keys passed');
} else {
    const VBrowser = await Launch();
    try {
        console.log(await VBrowser.version());
        if (coArgs.bench) {
            await Bench(VBrowser);
        } else {
            await Test(VBrowser);
            await Mirror(VBrowser);
            await LessonLink(VBrowser);
            await SaveDownload(VBrowser);
            console.log('web test passed');
        }
    } finally {
        await VBrowser.close();
    }
}
