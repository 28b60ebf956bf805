'use strict';
// Finds the places where a Russian chess text names a piece on a square: a piece word with
// a square ("слон d5", "коня на g6", "слона с поля h6", "пешки c4 и c3", "пешка f4-f5") or a move in notation
// ("Лd4", "12...Кр:g2", "Сb5:c6"). No dependencies, so it can be tried on any sentence.
//
// A mention is { phrase, index, piece, color, claims }, where piece is one of k q r b n p,
// color 'w', 'b' or null (either), and claims is a list of squares the piece must stand on
// in some position, each given as its alternatives ("g6(g3)" gives ['g6', 'g3']).

const L = '\\p{L}';
const SQ = `[a-h][1-8](?![${L}\\d])`;

// Every case form, singular and plural, of the six piece words; "проходная" is a pawn too.
const WORDS = [
  ['k', 'корол(?:ь|я|ю|ем|ём|е|и|ей|ям|ями|ях)'],
  ['q', 'ферз(?:ь|я|ю|ем|ём|е|и|ей|ям|ями|ях)'],
  ['r', 'ладь(?:я|и|е|ю|ей|ёй|ею|ям|ями|ях)|ладей'],
  ['b', 'слон(?:а|у|ом|е|ы|ов|ам|ами|ах)?'],
  ['n', 'кон(?:ь|я|ю|ем|ём|е|и|ей|ям|ями|ях)'],
  ['p', 'пешк(?:а|и|е|у|ой|ою|ам|ами|ах)|пешек|проходн(?:ая|ой|ую|ые|ых|ыми|ым|ое)'],
];
// Forms that may name several pieces, so a list of squares may follow ("пешки c4 и c3").
const PLURAL = /^(?:корол(?:и|ей|ям|ями|ях)|ферз(?:и|ей|ям|ями|ях)|ладь(?:и|ям|ями|ях)|ладей|слон(?:ы|ов|ам|ами|ах)|кон(?:и|ей|ям|ями|ях)|пешк(?:и|ам|ами|ах)|пешек|проходн(?:ые|ых|ыми))$/i;

const COLOR_ADJ = '(?:бел|черн|чёрн)(?:ый|ого|ому|ым|ом|ая|ой|ую|ые|ых|ыми|ое)';
const COLOR_GEN = '(?:белых|черных|чёрных)';

const WORD_RE = new RegExp(
  `(?<![${L}])(?:(${COLOR_ADJ})\\s+)?(${WORDS.map((w) => w[1]).join('|')})(?:\\s+(${COLOR_GEN}))?` +
  `(?:\\s+(?:на|с|со)(?:\\s+пол[еяю])?)?\\s+(${SQ})(?:\\((${SQ})\\))?(?:[-:x](${SQ}))?`, 'giu');
const LIST_RE = new RegExp(`(?:\\s*,\\s*|\\s+и\\s+|/)(${SQ})(?:\\((${SQ})\\))?`, 'iuy');

const LETTER = { 'Кр': 'k', 'Ф': 'q', 'Л': 'r', 'С': 'b', 'К': 'n', 'п': 'p', K: 'k', Q: 'q', R: 'r', B: 'b', N: 'n' };
// A move in notation, with its number when it has one: "12...Лfd1", "Кр:g2", "Сb5:c6".
const MOVE_RE = new RegExp(
  `(?:(\\d+)\\.(\\.\\.)?\\s?)?(?<![${L}\\d])(Кр|[ФЛСКп]|[KQRBN])` +
  `(?:([a-h][1-8])[-:x]([a-h][1-8])|[a-h1-8]?[:x]?([a-h][1-8]))(?![${L}\\d])`, 'gu');

function pieceOfWord(word) {
  for (const [p, re] of WORDS) if (new RegExp(`^(?:${re})$`, 'iu').test(word)) return p;
  return null;
}
function colorOfWord(word) {
  if (!word) return null;
  return /^бел/i.test(word) ? 'w' : 'b';
}

function findMentions(text) {
  const out = [];
  let m;
  WORD_RE.lastIndex = 0;
  while ((m = WORD_RE.exec(text))) {
    const [, adj, word, gen, sq, alt, to] = m;
    const claims = [alt ? [sq, alt] : [sq]];
    if (to) claims.push([to]);
    let end = WORD_RE.lastIndex;
    if (!to && PLURAL.test(word)) {
      let l;
      LIST_RE.lastIndex = end;
      while ((l = LIST_RE.exec(text))) {
        claims.push(l[2] ? [l[1], l[2]] : [l[1]]);
        end = LIST_RE.lastIndex;
      }
    }
    WORD_RE.lastIndex = end;
    out.push({
      phrase: text.slice(m.index, end), index: m.index, piece: pieceOfWord(word),
      color: colorOfWord(adj || gen), claims,
    });
  }
  MOVE_RE.lastIndex = 0;
  while ((m = MOVE_RE.exec(text))) {
    const [, num, dots, letter, from, to, target] = m;
    out.push({
      phrase: m[0], index: m.index, piece: LETTER[letter],
      color: num ? (dots ? 'b' : 'w') : null,
      claims: from ? [[from], [to]] : [[target]],
    });
  }
  return out.sort((a, b) => a.index - b.index);
}

module.exports = { findMentions };
