// Makes the text-log button's two pictures in the sample start folder, examples/home/TLG.bmp
// (logging on) and TLG2.bmp (the other phase of the blinking while logging is off).
//
// Run from the repository root:  node tools/make_text_log_buttons.mjs
//
// Each is a 20 x 20 24-bit Windows bitmap: a sheet of paper with lines of text, drawn in
// black on the sheet for TLG.bmp and in red for TLG2.bmp.

import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, "..", "examples", "home");
const size = 20;

function bitmap(pixel) {
  const rowBytes = Math.ceil((size * 3) / 4) * 4;
  const data = Buffer.alloc(54 + rowBytes * size);
  data.write("BM", 0, "latin1");
  data.writeUInt32LE(data.length, 2);
  data.writeUInt32LE(54, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(size, 18);
  data.writeInt32LE(size, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(24, 28);
  data.writeUInt32LE(rowBytes * size, 34);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const [r, g, b] = pixel(x, size - 1 - y); // rows are stored bottom up
      const at = 54 + y * rowBytes + x * 3;
      data[at] = b;
      data[at + 1] = g;
      data[at + 2] = r;
    }
  }
  return data;
}

function page(ink) {
  const grey = [192, 192, 192];
  const paper = [255, 255, 255];
  const edge = [0, 0, 0];
  return (x, y) => {
    if (x < 4 || x > 15 || y < 2 || y > 17) return grey;
    if (x === 4 || x === 15 || y === 2 || y === 17) return edge;
    if (y % 3 === 0 && y > 3 && y < 16 && x > 5 && x < (y === 15 ? 11 : 14)) return ink;
    return paper;
  };
}

mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, "TLG.bmp"), bitmap(page([0, 0, 0])));
writeFileSync(join(outDir, "TLG2.bmp"), bitmap(page([255, 0, 0])));
console.log("TLG.bmp, TLG2.bmp written");
