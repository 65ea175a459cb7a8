// The lookup page's own script, run by node against a small stand-in of the browser objects it
// uses: what it shows for each fragment, as a browser that escapes the fragment hands it over and
// as one that leaves it as the program wrote it. Usage: node lookup_page_test.js [lookup.html]
"use strict";
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");
const vm = require("node:vm");

const pageFile = process.argv[2] || path.join(__dirname, "lookup.html");
const script = /<script>([\s\S]*)<\/script>/.exec(fs.readFileSync(pageFile, "utf8"))[1];

// Loads the page at the given location.hash; returns what it shows and a way to change the hash.
function openPage(hash) {
  const elements = {};
  const document = {
    getElementById(id) {
      if (!elements[id]) {
        const element = { childNodes: [] };
        Object.defineProperty(element, "firstChild", { get: () => element.childNodes[0] || null });
        element.removeChild = (child) => element.childNodes.splice(element.childNodes.indexOf(child), 1);
        element.appendChild = (child) => element.childNodes.push(child);
        elements[id] = element;
      }
      return elements[id];
    },
    createTextNode: (text) => ({ text }),
  };
  const listeners = {};
  const window = {
    location: { hash },
    addEventListener: (name, listener) => {
      listeners[name] = listener;
    },
  };
  vm.runInNewContext(script, { window, document });
  const shown = (id) => elements[id].childNodes.map((node) => node.text).join("");
  return {
    song: () => shown("song"),
    key: () => shown("key"),
    scale: () => shown("scale"),
    note: () => shown("note"),
    changeHash(newHash) {
      window.location.hash = newHash;
      listeners.hashchange();
    },
  };
}

// A browser that escapes the fragment turns a blank into "%20" and every non-ASCII character into
// the escapes of its UTF-8 bytes; it leaves "%" as it is.
const escapedSunnyDay = "%E6%99%B4%E5%A4%A9"; // "晴天"

test("shows the song as the user sees it, escaped by the browser or not", () => {
  const cases = [
    // [location.hash, song shown]
    ["#" + escapedSunnyDay, "晴天"],
    ["#晴天", "晴天"],
    ["#" + escapedSunnyDay.toLowerCase(), "晴天"],
    ["#Rock%20100%%20" + escapedSunnyDay, "Rock 100% 晴天"],
    ["#Rock 100% 晴天", "Rock 100% 晴天"],
    // "%20" typed in the song: kept where the browser left the blanks as they are; where it escaped
    // them, the song's "%20" cannot be told from an escaped blank.
    ["#A#m & B=C%20 100% 晴天", "A#m & B=C%20 100% 晴天"],
    ["#A#m%20&%20B=C%20%20100%%20" + escapedSunnyDay, "A#m & B=C  100% 晴天"],
    // Escapes a browser never makes stand as they are.
    ["#%41%2523%25", "%41%2523%25"],
    ["#100%", "100%"],
    ["#%", "%"],
    ["#%4", "%4"],
    ["#%zz", "%zz"],
    ["#%u6674", "%u6674"],
    ["#%2F%3F%26%3D%2B%23", "%2F%3F%26%3D%2B%23"],
    // Only whole UTF-8 characters: GBK bytes, a cut character, a stray continuation byte, an
    // overlong form and a lone surrogate stay escaped.
    ["#%C7%E7%CC%EC", "%C7%E7%CC%EC"],
    ["#%E6%99", "%E6%99"],
    ["#%E6%99x", "%E6%99x"],
    ["#%99%B4", "%99%B4"],
    ["#%C0%AF", "%C0%AF"],
    ["#%ED%A0%80", "%ED%A0%80"],
    ["#%E6%99%B4%E5", "晴%E5"],
    ["#%F0%9F%8E%B5", "\u{1F3B5}"],
    ["#%C3%A9t%C3%A9", "été"],
    // The other characters a browser escapes in a fragment.
    ["#%22%3C%3E%60", "\"<>`"],
    ["#%22%3c%3e", "\"<>"],
    // A character the browser left as it is shows it escaped none of its kind.
    ["#a b%20c", "a b%20c"],
    ['#"x"%22', '"x"%22'],
    ["#晴%E5%A4%A9", "晴%E5%A4%A9"],
    ["#晴天%20Live", "晴天 Live"],
    ["#Live%20晴天 x", "Live%20晴天 x"],
    // Blanks at either end, escaped or not, are not part of the song.
    ["#%20%E3%80%80" + escapedSunnyDay + "%20", "晴天"],
    ["# 晴天\u3000", "晴天"],
  ];
  for (const [hash, song] of cases) {
    assert.strictEqual(openPage(hash).song(), "《" + song + "》", hash);
  }
});

test("shows the key and scale of a known song, and says when a song is unknown or missing", () => {
  const known = openPage("#" + escapedSunnyDay);
  assert.deepStrictEqual([known.key(), known.scale(), known.note()], ["G", "Major(大调)", ""]);

  const otherCase = openPage("#yesterday");
  assert.deepStrictEqual([otherCase.song(), otherCase.key()], ["《yesterday》", "F"]);

  for (const hash of ["#%E6%97%A0%E5%90%8D%E6%9B%B2", "#Rock%20100%%20" + escapedSunnyDay]) {
    const unknown = openPage(hash);
    assert.deepStrictEqual([unknown.key(), unknown.scale(), unknown.note()], ["—", "—", "暂未收录这首歌曲的基调。"], hash);
  }

  for (const hash of ["", "#", "#%20%20", "#%E3%80%80"]) {
    const empty = openPage(hash);
    assert.strictEqual(empty.song(), "等待播放器中的歌曲", hash);
    assert.strictEqual(empty.key(), "—", hash);
    assert.strictEqual(empty.note(), "播放器开始放歌后，这里会显示它的基调和音阶。", hash);
  }
});

test("follows a change of the hash without a reload", () => {
  const page = openPage("#" + escapedSunnyDay);
  page.changeHash("#%E7%A8%BB%E9%A6%99"); // "稻香"
  assert.deepStrictEqual([page.song(), page.key(), page.note()], ["《稻香》", "A", ""]);
  page.changeHash("#Rock%20100%");
  assert.deepStrictEqual([page.song(), page.key()], ["《Rock 100%》", "—"]);
  page.changeHash("#");
  assert.strictEqual(page.song(), "等待播放器中的歌曲");
});
