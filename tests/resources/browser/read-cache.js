'use strict';
// What the tests read on an unconverted page is the same whichever effect
// family converts its copy: read once, it is kept for the other families'
// runs in a folder that the environment's QUILLORY_READ_CACHE names (none:
// nothing is kept). A reading is found again only under the same key, the
// same bytes of the page, the same test file and the same browser.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

class ReadCache {
  // folder: where readings are kept, or undefined; salt: what every
  // reading depends on besides its key and page.
  constructor(folder, salt) {
    this.folder = folder;
    this.salt = salt;
  }

  // The reading under key of the page whose bytes are given: kept, or what
  // read() gives, kept for later.
  async reading(key, bytes, read) {
    if (!this.folder)
      return read();
    const name = crypto.createHash('sha256').update(this.salt).update('\0').update(key).update('\0').update(bytes)
      .digest('hex');
    const file = path.join(this.folder, `${name}.json`);
    try {
      return JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (error) {
      if (error.code !== 'ENOENT')
        console.error(`reading ${file} again: ${error.message}`);
    }
    const result = await read();
    // Two runs may read the same page at once: the last one's file stays, whole.
    fs.mkdirSync(this.folder, { recursive: true });
    const partial = `${file}.${process.pid}`;
    fs.writeFileSync(partial, JSON.stringify(result));
    fs.renameSync(partial, file);
    return result;
  }
}

module.exports = { ReadCache };
