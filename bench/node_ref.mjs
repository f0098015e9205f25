// The reference of a script-engine client: the compressed connection stream inflated by one persistent
// zlib context that the client drives synchronously on its own thread, each message with a sync flush,
// then JSON.parse of each message. Prints "node_ref: X MB/s" (MB of inflated JSON), the median of its
// timed runs after one warm-up run.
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

// One connection's inflater: a zlib context that lives across messages, driven synchronously through
// the native handle (the call Node's own inflateSync makes, without its closing the context after one
// input). Each message is inflated into one output buffer that is kept and grows to the largest
// message, so no message is gathered from pieces.
class SyncInflater {
  constructor() {
    this.stream = createInflate();
    this.handle = this.stream._handle;
    this.state = this.stream._writeState;
    this.output = Buffer.allocUnsafe(1 << 16);
    this.error = null;
    this.stream.on('error', (error) => {
      this.error = error;
    });
  }

  // The message's text as a buffer view, valid until the next call.
  inflate(frame) {
    let inputOffset = 0;
    let inputLeft = frame.length;
    let written = 0;
    for (;;) {
      const room = this.output.length - written;
      this.handle.writeSync(constants.Z_SYNC_FLUSH, frame, inputOffset, inputLeft, this.output, written, room);
      if (this.error) throw this.error;
      const [roomLeft, inputLeftAfter] = this.state;
      written += room - roomLeft;
      inputOffset += inputLeft - inputLeftAfter;
      inputLeft = inputLeftAfter;
      if (roomLeft !== 0) return this.output.subarray(0, written);
      const larger = Buffer.allocUnsafe(this.output.length * 2);
      this.output.copy(larger, 0, 0, written);
      this.output = larger;
    }
  }

  close() {
    this.stream.close();
  }
}

// Inflates and parses every message on this thread; returns the number of inflated bytes.
function inflateAndParse(frames) {
  const inflater = new SyncInflater();
  let bytes = 0;
  for (const frame of frames) {
    const text = inflater.inflate(frame);
    bytes += text.length;
    JSON.parse(text.toString('utf8'));
  }
  inflater.close();
  return bytes;
}

const frames = readFrames(join(process.argv[2], 'session.frames'));
inflateAndParse(frames);
const rates = [];
for (let run = 0; run < TIMED_RUNS; ++run) {
  const start = process.hrtime.bigint();
  const bytes = inflateAndParse(frames);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rates.push(bytes / seconds / 1e6);
}
rates.sort((a, b) => a - b);
console.log(`node_ref: ${rates[Math.floor(TIMED_RUNS / 2)].toFixed(0)} MB/s`);
