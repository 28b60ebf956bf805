'use strict';
// The strategy collection's hint series: the fixed hint text, the task numbers
// that carry it and the classifier (over strategyTags of the task's line) that
// a task must pass to stand in the series.
const range = (a, b) => Array.from({ length: b - a + 1 }, (_, i) => a + i);

const SERIES = [
  ['Позиция коня на g6(g3) может оказаться неудачной, в том смысле что нет хороших полей для отступления при атаке пешкой h.', range(80, 84), (t) => t.includes('knight-g6') || t.includes('knight-g3')],
  ['Выключение слона из игры.', [109, 111, 113, 114], (t) => t.includes('bishop-shut-out')],
  ['Выключение слона из игры (постройте клетку c3/f4).', range(115, 117), (t) => t.includes('bishop-shut-out')],
  ['Выключение коня из игры.', [126, 127, 130, 133], (t) => t.includes('knight-shut-out')],
  ['Ограничение подвижности коня.', [...range(134, 138), 500], (t) => t.includes('knight-restricted')],
  ['Выключение ладьи из игры.', [140, 141, 142, 190], (t) => t.includes('rook-shut-out')],
  ['Перевод коня в центр.', range(147, 149), (t) => t.includes('knight-to-centre')],
  ['Уютное место для ферзя. При коне на b6(b3) поле a5(a4) является исключительно уютным для ферзя.', range(165, 169), (t) => t.includes('queen-a5-knight-b6')],
  ['Уступая дорогу пешке. Впереди стоящая фигура отводится для подключения к активным действиям пехотинца.', range(170, 172), (t) => t.includes('making-way-for-pawn')],
  ['Искусственная рокировка.', range(178, 180), (t) => t.includes('artificial-castling')],
  ['Улучшите положение слона.', [...range(191, 198), 200, 201, 203, 204], (t) => t.includes('bishop-manoeuvre')],
  ['Улучшите положение коня.', range(205, 215), (t) => t.includes('knight-manoeuvre')],
  ['Активизируйте ладью.', [216, 217, 219, 220, 222, 384], (t) => t.includes('rook-manoeuvre')],
  ['Захватите открытую линию.', range(223, 226), (t) => t.includes('open-file')],
  ['Вторгнитесь по открытой линии.', range(227, 231), (t) => t.includes('open-file-invasion')],
  ['Размен фигур.', [...range(232, 244), 250], (t) => t.includes('exchange')],
  ['Ограничение подвижности фигур соперника.', [...range(245, 249), 251, 252], (t) => t.includes('restricts-opponent')],
  ['Блокада.', range(253, 261), (t) => t.includes('blockade')],
  ['Завершение мобилизации сил.', range(262, 265), (t) => t.includes('development')],
  ['Атака пешкой f при изолированной пешке на d4.', range(266, 269), (t) => t.includes('f-pawn-attack-iqp')],
  ['Фигурная атака королевского фланга.', range(270, 278), (t) => t.includes('kingside-piece-attack')],
  ['Прорыв изолированной пешки.', [...range(279, 288), 335], (t) => t.includes('iqp-advance')],
  ['Размен на d5 при изолированной пешке d4.', range(289, 298), (t) => t.includes('exchange-d5-iqp')],
  ['Образование висячей пары c3/d4.', range(299, 305), (t) => t.includes('pair-c3-d4')],
  ['Размены фигур с целью ослабления поддержки изолированной пешки.', range(307, 312), (t) => t.includes('iqp-exchanges')],
  ['Размен чернопольного слона черных с целью ослабления поддержки изолированной пешки d5.', range(313, 315), (t) => t.includes('exchange-dark-bishop-iqp-d5')],
  ['Образование висячей пары c6/d5.', range(318, 322), (t) => t.includes('pair-c6-d5')],
  ['Образование центральной пешечной пары e6/d5.', range(323, 326), (t) => t.includes('pair-e6-d5')],
  ['Динамика изолированной пешки заключается в тенденции к ее продвижению.', [...range(331, 334), 336, 337], (t) => t.includes('iqp-advance')],
  ['Усиливающий маневр фигур.', [...range(342, 361), ...range(363, 370), ...range(501, 512)], (t) => t.includes('quiet-manoeuvre')],
  ['Висячие пешки. Продвижение пешки c5-c4 для атаки ферзевого фланга.', range(371, 382), (t) => t.includes('hanging-advance-c5-c4')],
  ['Висячие пешки. Продвижение пешки d5-d4 для атаки на короля.', [385, 388, 389], (t) => t.includes('hanging-advance-d5-d4') && t.includes('enemy-king-short') && t.includes('queens-on')],
  ['Висячие пешки. Продвижение пешки d4-d5 для атаки на короля.', [386, 387, 390, 395, 396], (t) => t.includes('hanging-advance-d4-d5') && t.includes('enemy-king-short') && t.includes('queens-on')],
  ['Висячие пешки. Продвижение пешки d5-d4 для расчищения диагоналей слонам.', range(391, 394), (t) => (t.includes('hanging-advance-d5-d4') || t.includes('hanging-advance-d4-d5')) && t.includes('advance-opens-bishop')],
  ['Улучшение расположения фигур.', [...range(397, 499), ...range(513, 539), ...range(541, 550)], (t) => t.includes('piece-placement')],
];

function seriesOfNumber(n) {
  for (const [hint, nums, pred] of SERIES) if (nums.includes(n)) return { hint, pred };
  return null;
}

module.exports = { SERIES, range, seriesOfNumber };
