// The reference of a script-engine client: the compressed connection stream through Node's streaming
// zlib (one stream, each message written with a sync flush) and JSON.parse, one message at a time.
// Prints "node_ref: X MB/s" (MB of inflated JSON), the median of its timed runs after one warm-up run.
//   node bench/node_ref.mjs DATA_FOLDER
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { constants, createInflate } from 'node:zlib';

const TIMED_RUNS = 5;

// The frames file the generator writes: each frame a 4-byte little-endian length and its bytes.
function readFrames(path) {
  const content = readFileSync(path);
  const frames = [];
  for (let offset = 0; offset < content.length; ) {
    const length = content.readUInt32LE(offset);
    offset += 4;
    frames.push(content.subarray(offset, offset + length));
    offset += length;
  }
  return frames;
}

// Inflates and parses every message; resolves to the number of inflated bytes. All frames are written
// at once, as a backlog the stream drains as fast as it can; a write's callback comes after its output
// has been handed out, so each message is whole when it is parsed.
function inflateAndParse(frames) {
  return new Promise((resolve, reject) => {
    const inflate = createInflate({ flush: constants.Z_SYNC_FLUSH });
    let chunks = [];
    let bytes = 0;
    let parsed = 0;
    inflate.on('data', (chunk) => chunks.push(chunk));
    inflate.on('error', reject);
    for (const frame of frames) {
      inflate.write(frame, () => {
        const text = Buffer.concat(chunks);
        chunks = [];
        bytes += text.length;
        JSON.parse(text.toString('utf8'));
        if (++parsed === frames.length) {
          inflate.close();
          resolve(bytes);
        }
      });
    }
  });
}

const frames = readFrames(join(process.argv[2], 'session.frames'));
await inflateAndParse(frames);
const rates = [];
for (let run = 0; run < TIMED_RUNS; ++run) {
  const start = process.hrtime.bigint();
  const bytes = await inflateAndParse(frames);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rates.push(bytes / seconds / 1e6);
}
rates.sort((a, b) => a - b);
console.log(`node_ref: ${rates[Math.floor(TIMED_RUNS / 2)].toFixed(0)} MB/s`);
