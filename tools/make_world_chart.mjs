// Makes the sample start folder's world chart, examples/home/charts/world.cht and world.cfg,
// from Natural Earth's public-domain 110 m land outlines (the world-atlas package's TopoJSON).
//
// Run from the repository root:  (cd tools && npm install) && node tools/make_world_chart.mjs
//
// The chart is a sequence of 12-byte chart points (two six-byte reals: latitude + 200 x line
// type, then longitude west-positive), every coastline starting after a pen-up marker
// (-1, -1), and one pen-up marker ending the file. All lines are line type 0 (the chart's own
// layer). Lines are broken where they cross the 180th meridian, and the seams that the data set
// draws along that meridian are left out, so that no line runs across the whole chart.

import { readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";
import { feature } from "topojson-client";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const outDir = join(here, "..", "examples", "home", "charts");

// The chart store holds 10800 points; the world chart leaves room for layers and edits.
const kMaxPoints = 9000;

// The six-byte real: exponent biased by 129 (0 = zero), a 39-bit fraction behind a hidden one,
// least significant byte first, the sign in the top bit of the last byte. The significand is
// rounded to 40 bits, a tie away from zero, as the program's own writer does.
function real48(x) {
  const out = new Uint8Array(6);
  if (x === 0) return out;
  if (!Number.isFinite(x)) throw new Error(`cannot store ${x}`);
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  const bits = view.getBigUint64(0);
  const negative = (bits >> 63n) === 1n;
  let exp = Number((bits >> 52n) & 0x7ffn) - 1023;
  if (exp === -1023) throw new Error(`subnormal ${x}`);
  const sig = (bits & ((1n << 52n) - 1n)) | (1n << 52n); // 53 bits
  let kept = (sig >> 13n) + ((sig >> 12n) & 1n);
  if (kept >> 40n) { kept >>= 1n; exp += 1; }
  if (exp < -128) return out;
  if (exp >= 127) throw new Error(`cannot store ${x}`);
  const frac = kept & ((1n << 39n) - 1n);
  out[0] = exp + 129;
  for (let i = 1; i <= 4; i++) out[i] = Number((frac >> BigInt(8 * (i - 1))) & 0xffn);
  out[5] = Number((frac >> 32n) & 0x7fn) | (negative ? 0x80 : 0);
  return out;
}

// The 23-character real of the text files: " 5.05000000000000E+0001".
function real23(x) {
  if (x === 0) return " 0.00000000000000E+0000";
  const [mant, e] = Math.abs(x).toExponential(14).split("e");
  const n = Number(e);
  return (x < 0 ? "-" : " ") + mant + "E" + (n < 0 ? "-" : "+") + String(Math.abs(n)).padStart(4, "0");
}

// Coastlines as lists of [lon east-positive, lat], cut at the 180th meridian.
function coastlines() {
  const topo = JSON.parse(readFileSync(require.resolve("world-atlas/land-110m.json"), "utf8"));
  const land = feature(topo, topo.objects.land);
  const rings = [];
  for (const f of land.features ?? [land]) {
    const g = f.geometry;
    const polygons = g.type === "Polygon" ? [g.coordinates] : g.coordinates;
    for (const polygon of polygons) for (const ring of polygon) rings.push(ring);
  }
  const onSeam = (p) => Math.abs(p[0]) >= 180 - 1e-9;
  const lines = [];
  for (const ring of rings) {
    let line = [];
    const flush = () => { if (line.length >= 2) lines.push(line); line = []; };
    const add = (p) => {
      const last = line[line.length - 1];
      if (!last || last[0] !== p[0] || last[1] !== p[1]) line.push(p);
    };
    for (let i = 0; i < ring.length; i++) {
      const q = ring[i];
      const p = i > 0 ? ring[i - 1] : null;
      if (p && onSeam(p) && onSeam(q) && Math.sign(p[0]) === Math.sign(q[0])) {
        flush(); // a seam along the meridian, not a coast
      } else if (p && Math.abs(q[0] - p[0]) > 180) {
        // Crossing the meridian: end at one edge of the chart, go on from the other.
        const edge = p[0] > 0 ? 180 : -180;
        const qLon = q[0] + (p[0] > 0 ? 360 : -360);
        const t = qLon === p[0] ? 0 : (edge - p[0]) / (qLon - p[0]);
        const lat = p[1] + t * (q[1] - p[1]);
        add([edge, lat]);
        flush();
        add([-edge, lat]);
      }
      add(q);
    }
    flush();
  }
  return lines;
}

function main() {
  const lines = coastlines();
  const records = [];
  const point = (lat, westLong) => {
    const r = new Uint8Array(12);
    r.set(real48(lat), 0);
    r.set(real48(westLong), 6);
    records.push(r);
  };
  for (const line of lines) {
    point(-1, -1); // pen up: the next point starts a new line
    for (const [lon, lat] of line) point(lat, lon === 0 ? 0 : -lon);
  }
  if (records.length > kMaxPoints) throw new Error(`${records.length} points: more than ${kMaxPoints}`);
  point(-1, -1); // the terminator
  const bytes = new Uint8Array(records.length * 12);
  records.forEach((r, i) => bytes.set(r, i * 12));
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, "world.cht"), bytes);

  // Reference centre and zoom: the whole world, as the program's built-in configuration shows it.
  const cfg = [real23(-16.780192674), real23(-41.779279083), real23(0.03125), "0", real23(0), real23(0)];
  writeFileSync(join(outDir, "world.cfg"), cfg.map((l) => l + "\r\n").join(""), "latin1");
  console.log(`world.cht: ${records.length - 1} points in ${lines.length} lines`);
}

main();
