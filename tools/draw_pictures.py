#!/usr/bin/python3
"""Draw every picture the program shows and write them into the source tree.

Run from the repository root with Debian's interpreter, which carries Pillow
(package python3-pil) and finds the DejaVu fonts (package fonts-dejavu-core):

    /usr/bin/python3 tools/draw_pictures.py

The output is deterministic, so running it again changes no committed file.
"""

import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRAINER_PICTURES = os.path.join(ROOT, "trainer", "pictures")
SPLASH_PICTURES = os.path.join(TRAINER_PICTURES, "splash")
SIDE_PICTURES = os.path.join(ROOT, "side_windows", "pictures")

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")

# The standard 16-colour palette of Windows, in index order.
VGA_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
LIGHT_GREY = (192, 192, 192)
SUPERSAMPLE = 4            # the portraits are drawn this much larger and scaled down


# ---------------------------------------------------------------- board

BOARD_SIZE = 385
SQUARE = 40
BOARD_ORIGIN = 32          # first pixel of square a8
FRAME_LOW, FRAME_HIGH = 31, 352
LABEL_BASELINE = 373
DIGIT_LEFT, DIGIT_RIGHT = 11, 23


def ink_box(text, font):
    """Ink bounds of text drawn unsmoothed with its baseline-left at (0, 0)."""
    probe = Image.new("L", (120, 120), 0)
    draw = ImageDraw.Draw(probe)
    draw.fontmode = "1"
    draw.text((40, 80), text, font=font, fill=255, anchor="ls")
    left, top, right, bottom = probe.getbbox()
    return left - 40, top - 80, right - 40, bottom - 80


def draw_board():
    img = Image.new("RGB", (BOARD_SIZE, BOARD_SIZE), WHITE)
    draw = ImageDraw.Draw(img)
    draw.fontmode = "1"   # pure black figures: the bitmap has no colours to smooth with

    draw.rectangle([FRAME_LOW, FRAME_LOW, FRAME_HIGH, FRAME_HIGH], outline=LIGHT_GREY)
    for row in range(1, 9):
        for col in range(1, 9):
            if (row + col) % 2 == 1:   # a8 (1, 1) is light
                x0 = BOARD_ORIGIN + SQUARE * (col - 1)
                y0 = BOARD_ORIGIN + SQUARE * (row - 1)
                draw.rectangle([x0, y0, x0 + SQUARE - 1, y0 + SQUARE - 1], fill=LIGHT_GREY)

    font = ImageFont.truetype(SERIF_BOLD, 20)
    for row in range(1, 9):
        digit = str(9 - row)
        left, top, right, bottom = ink_box(digit, font)
        centre_x = (DIGIT_LEFT + DIGIT_RIGHT + 1) / 2
        centre_y = BOARD_ORIGIN + SQUARE * (row - 1) + SQUARE / 2
        x = round(centre_x - (left + right) / 2)
        y = round(centre_y - (top + bottom) / 2)
        draw.text((x, y), digit, font=font, fill=BLACK, anchor="ls")
    for col in range(1, 9):
        letter = "abcdefgh"[col - 1]
        left, _, right, _ = ink_box(letter, font)
        centre_x = BOARD_ORIGIN + SQUARE * (col - 1) + SQUARE / 2
        x = round(centre_x - (left + right) / 2)
        draw.text((x, LABEL_BASELINE), letter, font=font, fill=BLACK, anchor="ls")
    return img


def write_bmp4(path, img):
    """Write an RGB image whose colours all belong to VGA_PALETTE as a 4-bit BMP.

    Pillow has no 4-bit BMP writer, and the board has to stay a 16-colour bitmap.
    """
    index = {colour: i for i, colour in enumerate(VGA_PALETTE)}
    width, height = img.size
    pixels = img.load()
    row_bytes = ((width * 4 + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):          # bottom-up
        nibbles = [index[pixels[x, y]] for x in range(width)]
        if len(nibbles) % 2:
            nibbles.append(0)
        packed = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
        rows.append(packed.ljust(row_bytes, b"\0"))
    bits = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA_PALETTE)
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits),
                              3780, 3780, 16, 16)
    with open(path, "wb") as out:
        out.write(file_header + info_header + palette + bits)


# ---------------------------------------------------------------- pieces

PIECE_GREY = (153, 153, 153)
PIECE_OLIVE = (102, 102, 51)

# The pieces are drawn as vector shapes in output pixels: x to the right of
# the piece's middle, y upward from the bottom of its foot (so y is negative
# on the piece). Shapes are filled on a canvas eight times finer and scaled
# down, which gives each pixel its coverage.
PIECE_SCALE = 8
PIECE_CANVAS = 48              # working size in output pixels, larger than any piece
PIECE_ORIGIN = (24, 40)        # canvas pixel where (0, 0) lies; whole pixels, so edges
                               # at whole coordinates stay sharp
OUTLINE = 1.6                  # width of a white piece's contour
DETAIL = 1.25                  # width of the inner lines

# Where a picture's middle must lie so the piece stands in the middle of its
# square: the picture is put 2 px right of and 3 px below the square's corner,
# and the square's middle is between its pixels 19 and 20.
PIECE_MIDDLE = (19.5 - 2, 19.5 - 3)

# Code and bitmap size (width, height).
PIECES = [
    ("wk", (35, 35)), ("wq", (35, 35)), ("wr", (35, 35)), ("wb", (35, 35)), ("wn", (35, 35)),
    ("wp", (35, 35)), ("bk", (35, 35)), ("bq", (35, 35)), ("br", (35, 35)), ("bb", (35, 35)),
    ("bn", (35, 35)), ("bp", (34, 35)),
]


class PieceMask:
    """A grey-level mask on the fine canvas, drawn in piece coordinates."""

    def __init__(self):
        size = PIECE_CANVAS * PIECE_SCALE
        self.img = Image.new("L", (size, size), 0)
        self._draw = ImageDraw.Draw(self.img)

    @staticmethod
    def _at(x, y):
        return (PIECE_ORIGIN[0] + x) * PIECE_SCALE, (PIECE_ORIGIN[1] + y) * PIECE_SCALE

    def _box(self, x0, y0, x1, y1):
        (a, b), (c, d) = self._at(x0, y0), self._at(x1, y1)
        return [a, b, c - 1, d - 1]

    def poly(self, points):
        self._draw.polygon([self._at(x, y) for x, y in points], fill=255)

    def rect(self, x0, y0, x1, y1, radius=0.0):
        if radius:
            self._draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius * PIECE_SCALE, fill=255)
        else:
            self._draw.rectangle(self._box(x0, y0, x1, y1), fill=255)

    def ellipse(self, cx, cy, rx, ry):
        self._draw.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=255)

    def line(self, points, width=DETAIL):
        self._draw.line([self._at(x, y) for x, y in points], fill=255,
                        width=round(width * PIECE_SCALE), joint="curve")
        for x, y in (points[0], points[-1]):
            self.ellipse(x, y, width / 2, width / 2)      # round ends


def bowed(x0, y0, x1, y1, bow, steps=8):
    """Points from (x0, y0) to (x1, y1) on a curve that bows `bow` pixels to the
    left of the direction of travel (a negative bow goes right)."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = (y1 - y0) / length, -(x1 - x0) / length
    points = []
    for i in range(steps + 1):
        t = i / steps
        lift = bow * 4 * t * (1 - t)
        points.append((x0 + (x1 - x0) * t + nx * lift, y0 + (y1 - y0) * t + ny * lift))
    return points


def foot(shape, half):
    shape.rect(-half, -4, half, 0, radius=1.0)


def stem(shape, bottom_half, top_half, y0, y1, hollow):
    """A stem narrowing upward from y0 to y1, its sides curving inward."""
    shape.poly(bowed(-bottom_half, y0, -top_half, y1, -hollow)
               + bowed(top_half, y1, bottom_half, y0, -hollow))


# Each piece draws three masks: `shape`, its silhouette; `solid`, parts too
# small to show an inside (balls, the cross), black in both colours; and
# `lines`, the inner lines that set the parts apart. Heights, foot to top:
# king 32 px, queen 30, bishop and knight 28, rook 26, pawn 22.

def pawn(shape, solid, lines):
    foot(shape, 9)
    stem(shape, 7.5, 3.5, -3.5, -11, hollow=1.2)
    shape.rect(-6, -13, 6, -10, radius=1.2)                      # collar
    shape.ellipse(0, -17, 5, 5)                                  # head
    lines.line([(-7, -4), (7, -4)])
    lines.line([(-4, -11.5), (4, -11.5)])


def bishop(shape, solid, lines):
    foot(shape, 9)
    stem(shape, 7, 3, -3.5, -13, hollow=1.5)
    shape.rect(-6, -15, 6, -12, radius=1.2)                      # collar
    shape.ellipse(0, -19.5, 6, 6)                                # mitre, pointed at the top
    shape.poly([(-5.4, -22), (0, -26.5), (5.4, -22)])
    solid.ellipse(0, -26, 2, 2)
    lines.line([(-7, -4), (7, -4)])
    lines.line([(-4.5, -13.5), (4.5, -13.5)])
    lines.line([(-1, -18.5), (3.2, -23)])                        # the mitre's slit


def knight(shape, solid, lines):
    foot(shape, 10)
    shape.poly([
        (-8, -3.5), (-7, -7.5), (-5, -10.5), (-3.5, -12.5),          # chest up to the throat
        (-6.5, -12.2), (-9, -12.4), (-10.4, -13.4),                  # under the jaw
        (-11, -15), (-10.8, -17),                                    # muzzle
        (-8, -21), (-5, -24.2), (-3, -25.6),                         # face and forehead
        (-2.2, -28.5), (0.8, -26), (1.8, -27.2), (3.5, -24.8),       # ears
        (6.5, -23.2), (9, -19.5), (10.3, -14), (10.6, -8.5), (10, -3.5),   # mane and back
    ])
    lines.ellipse(-3.6, -20.2, 1.2, 1.2)                         # eye
    lines.ellipse(-9.6, -15.4, 0.8, 0.8)                         # nostril
    lines.line([(2.5, -22), (5.2, -19.6), (6.6, -15.5)])         # mane
    lines.line([(-8, -4), (8, -4)])


def rook(shape, solid, lines):
    foot(shape, 10)
    shape.rect(-9, -7, 9, -3.5)
    shape.poly([(-7, -7), (7, -7), (6, -18), (-6, -18)])
    shape.poly([(-10, -18), (-10, -26), (-5, -26), (-5, -23), (-2, -23), (-2, -26),   # battlements
                (2, -26), (2, -23), (5, -23), (5, -26), (10, -26), (10, -18)])
    lines.line([(-7, -4), (7, -4)])
    lines.line([(-7, -7), (7, -7)])
    lines.line([(-7, -18), (7, -18)])


def queen(shape, solid, lines):
    foot(shape, 11)
    shape.rect(-9, -7, 9, -3.5)
    # A crown of five points over a solid body, a ball on each point.
    tips = [(-12, -23), (-6, -26), (0, -27), (6, -26), (12, -23)]
    valleys = [(-8, -18.5), (-2.8, -19.5), (2.8, -19.5), (8, -18.5)]
    outline = [(-8, -7)]
    for tip, valley in zip(tips, valleys + [None]):
        outline.append(tip)
        if valley:
            outline.append(valley)
    shape.poly(outline + [(8, -7)])
    for x, y in tips:
        solid.ellipse(x, y - 1, 2.2, 2.2)
    lines.line([(-7.5, -4), (7.5, -4)])
    lines.line([(-7.5, -7), (7.5, -7)])


def king(shape, solid, lines):
    foot(shape, 11)
    shape.rect(-9, -7, 9, -3.5)
    shape.poly([(-8, -7), (-11, -19.5), (11, -19.5), (8, -7)])
    shape.ellipse(0, -19.5, 11, 2)                               # rim
    shape.ellipse(0, -21, 7.5, 5)                                # dome
    solid.rect(-1, -32, 1, -25)                                  # cross
    solid.rect(-4, -30, 4, -28)
    lines.line([(-7.5, -4), (7.5, -4)])
    lines.line([(-7.5, -7), (7.5, -7)])
    lines.line([(-10, -19.5), (10, -19.5)])


PIECE_KINDS = {"k": king, "q": queen, "r": rook, "b": bishop, "n": knight, "p": pawn}


def shrink(mask, radius):
    """The mask eroded by a disc of `radius` fine pixels."""
    out = mask
    reach = int(radius)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            if (dx or dy) and dx * dx + dy * dy <= radius * radius:
                out = ImageChops.darker(out, ImageChops.offset(mask, dx, dy))
    return out


def coverage(mask):
    return mask.resize((PIECE_CANVAS, PIECE_CANVAS), Image.BOX).load()


def draw_piece(code, width, height):
    """One piece in black, grey and dark olive on white, the transparent colour.

    A black piece is a solid black silhouette with grey inner lines; a white
    piece is a black contour with black inner lines, its inside left white so
    the square shows through. Pixels the silhouette only partly covers smooth
    the edge: grey under half covered, olive under 70 per cent.
    """
    shape, solid, lines = PieceMask(), PieceMask(), PieceMask()
    PIECE_KINDS[code[1]](shape, solid, lines)
    body = ImageChops.lighter(shape.img, solid.img)
    if code[0] == "w":
        contour = ImageChops.subtract(body, shrink(shape.img, OUTLINE * PIECE_SCALE))
        ink = coverage(ImageChops.lighter(contour, ImageChops.darker(lines.img, body)))
        light = None
    else:
        ink = coverage(body)
        # Inner lines stop a pixel short of the contour, which stays black.
        light = coverage(ImageChops.darker(lines.img, shrink(body, PIECE_SCALE)))
    body = coverage(body)

    img = Image.new("RGB", (PIECE_CANVAS, PIECE_CANVAS), WHITE)
    px = img.load()
    for y in range(PIECE_CANVAS):
        for x in range(PIECE_CANVAS):
            if body[x, y] < 50:
                continue
            if body[x, y] < 115:
                px[x, y] = PIECE_GREY
            elif ink[x, y] >= 115:
                if body[x, y] < 180:
                    px[x, y] = PIECE_OLIVE
                elif light and light[x, y] >= 115:
                    px[x, y] = PIECE_GREY
                else:
                    px[x, y] = BLACK
            # else: a white piece's inside, left transparent

    # Cut the bitmap so the middle of the drawn pixels lies on PIECE_MIDDLE,
    # to the nearest whole pixel (half a pixel off when the piece's width or
    # height in pixels is odd).
    left, top, right, bottom = ImageChops.invert(img.convert("L")).getbbox()
    assert 0 < left and 0 < top and right < PIECE_CANVAS and bottom < PIECE_CANVAS, code
    shift_x = math.floor(PIECE_MIDDLE[0] - (left + right - 1) / 2 + 0.5)
    shift_y = math.floor(PIECE_MIDDLE[1] - (top + bottom - 1) / 2 + 0.5)
    piece = img.crop((-shift_x, -shift_y, width - shift_x, height - shift_y))
    assert ImageChops.invert(piece.convert("L")).getbbox() == (
        left + shift_x, top + shift_y, right + shift_x, bottom + shift_y), code + " is cut off"
    # The bottom-left pixel names the transparent colour.
    assert piece.getpixel((0, height - 1)) == WHITE
    return piece


# ---------------------------------------------------------------- portraits

# The fifteen world champions of the splash window, in order, as simple
# drawn busts: what tells them apart is the hair, the face, the clothes and
# the initials, not a likeness.
#   size: the picture's (width, height), fitted to its control
CHAMPIONS = [
    dict(name="p01", initials="W.S.", size=(80, 100), bg=((120, 96, 72), (60, 44, 32)),
         skin=(226, 188, 160), hair=(70, 60, 55), style="bald", beard="full",
         coat=(30, 30, 36), shirt=(236, 232, 220), tie=None, face=1.05),
    dict(name="p02", initials="E.L.", size=(95, 100), bg=((96, 112, 136), (40, 48, 72)),
         skin=(232, 196, 168), hair=(110, 104, 100), style="receding", beard="moustache",
         coat=(56, 50, 44), shirt=(240, 240, 236), tie=(40, 30, 30), face=0.95),
    dict(name="p03", initials="J.C.", size=(84, 100), bg=((200, 176, 120), (128, 96, 56)),
         skin=(214, 170, 132), hair=(24, 20, 20), style="slick", beard=None,
         coat=(228, 224, 212), shirt=(250, 250, 250), tie=(32, 40, 96), face=1.0),
    dict(name="p04", initials="A.A.", size=(65, 100), bg=((150, 120, 150), (72, 52, 80)),
         skin=(236, 204, 180), hair=(190, 160, 110), style="combed", beard=None,
         coat=(36, 36, 48), shirt=(248, 248, 248), tie="bow", face=0.9),
    dict(name="p05", initials="M.E.", size=(100, 100), bg=((132, 168, 196), (56, 88, 120)),
         skin=(238, 206, 184), hair=(150, 120, 84), style="short", beard=None,
         coat=(80, 80, 88), shirt=(244, 244, 244), tie=(120, 30, 30), face=0.95,
         glasses=True),
    dict(name="p06", initials="M.B.", size=(83, 100), bg=((176, 64, 56), (96, 28, 24)),
         skin=(230, 194, 166), hair=(60, 52, 48), style="receding", beard=None,
         coat=(48, 52, 60), shirt=(240, 240, 240), tie=(60, 60, 60), face=1.05,
         glasses=True),
    dict(name="p07", initials="V.S.", size=(77, 100), bg=((112, 148, 104), (48, 80, 44)),
         skin=(234, 198, 170), hair=(140, 96, 56), style="wavy", beard=None,
         coat=(70, 60, 52), shirt=(236, 236, 228), tie=(160, 120, 40), face=1.1),
    dict(name="p08", initials="M.T.", size=(79, 100), bg=((84, 84, 120), (30, 30, 56)),
         skin=(226, 186, 156), hair=(20, 18, 22), style="tousled", beard=None,
         coat=(28, 28, 30), shirt=(230, 230, 236), tie=None, face=0.9),
    dict(name="p09", initials="T.P.", size=(97, 100), bg=((204, 148, 84), (136, 84, 40)),
         skin=(206, 160, 124), hair=(30, 26, 26), style="short", beard=None,
         coat=(52, 60, 76), shirt=(244, 244, 240), tie=(90, 40, 40), face=1.15),
    dict(name="p10", initials="B.S.", size=(74, 100), bg=((160, 188, 212), (80, 112, 148)),
         skin=(238, 204, 178), hair=(196, 172, 128), style="wavy", beard=None,
         coat=(90, 100, 120), shirt=(248, 248, 248), tie=(40, 60, 110), face=1.0),
    dict(name="p11", initials="R.F.", size=(100, 100), bg=((112, 124, 112), (44, 52, 48)),
         skin=(232, 194, 164), hair=(80, 56, 36), style="side", beard=None,
         coat=(40, 44, 64), shirt=(250, 250, 250), tie=(150, 40, 40), face=0.95),
    dict(name="p12", initials="A.K.", size=(88, 99), bg=((180, 160, 200), (96, 80, 124)),
         skin=(236, 200, 174), hair=(150, 110, 70), style="side", beard=None,
         coat=(60, 64, 72), shirt=(240, 244, 250), tie=(70, 90, 140), face=0.85),
    dict(name="p13", initials="G.K.", size=(73, 100), bg=((64, 120, 140), (24, 56, 72)),
         skin=(222, 180, 150), hair=(28, 22, 20), style="curly", beard=None,
         coat=(36, 40, 44), shirt=(236, 236, 240), tie=(170, 150, 60), face=1.05,
         brows=True),
    dict(name="p14", initials="V.K.", size=(100, 140), bg=((100, 140, 180), (30, 60, 100)),
         skin=(236, 202, 176), hair=(170, 140, 100), style="short", beard=None,
         coat=(44, 48, 56), shirt=(232, 236, 244), tie=(110, 110, 130), face=1.0),
    dict(name="p15", initials="V.A.", size=(80, 100), bg=((230, 184, 96), (176, 110, 40)),
         skin=(168, 118, 84), hair=(22, 20, 20), style="side", beard="moustache",
         coat=(70, 56, 48), shirt=(244, 240, 232), tie=None, face=1.05, glasses=True),
]


def darker(colour, factor=0.7):
    return tuple(int(c * factor) for c in colour)


def lighter(colour, amount=0.35):
    return tuple(int(c + (255 - c) * amount) for c in colour)


def draw_bust(spec):
    """A head-and-shoulders drawing, made four times larger and scaled down."""
    width, height = spec["size"]
    s = SUPERSAMPLE
    img = Image.new("RGB", (width * s, height * s))
    draw = ImageDraw.Draw(img)

    def box(x0, y0, x1, y1):
        return [x0 * s, y0 * s, x1 * s, y1 * s]

    def pts(*points):
        return [(x * s, y * s) for x, y in points]

    top, bottom = spec["bg"]
    for y in range(height * s):
        t = y / (height * s - 1)
        draw.line([(0, y), (width * s, y)],
                  fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))

    unit = min(width, height * 0.8)
    cx = width / 2
    rx = unit * 0.22 * spec["face"]
    ry = unit * 0.29
    cy = height * 0.43
    skin, hair = spec["skin"], spec["hair"]
    shade = darker(skin, 0.85)

    # Shoulders and clothes.
    shoulder_top = cy + ry * 0.95
    coat = spec["coat"]
    draw.ellipse(box(cx - unit * 0.52, shoulder_top, cx + unit * 0.52, height + unit * 0.5), fill=coat)
    draw.polygon(pts((cx - rx * 0.55, shoulder_top), (cx + rx * 0.55, shoulder_top),
                     (cx, height + 1)), fill=spec["shirt"])
    draw.line(pts((cx - rx * 0.55, shoulder_top), (cx - rx * 0.1, height)),
              fill=darker(coat), width=s)
    draw.line(pts((cx + rx * 0.55, shoulder_top), (cx + rx * 0.1, height)),
              fill=darker(coat), width=s)
    # Neck.
    draw.rectangle(box(cx - rx * 0.42, cy + ry * 0.5, cx + rx * 0.42, shoulder_top + ry * 0.15),
                   fill=shade)
    tie = spec["tie"]
    if tie == "bow":
        y = shoulder_top + ry * 0.12
        draw.polygon(pts((cx, y), (cx - rx * 0.4, y - ry * 0.12), (cx - rx * 0.4, y + ry * 0.12)),
                     fill=(20, 20, 24))
        draw.polygon(pts((cx, y), (cx + rx * 0.4, y - ry * 0.12), (cx + rx * 0.4, y + ry * 0.12)),
                     fill=(20, 20, 24))
    elif tie:
        y = shoulder_top + ry * 0.05
        draw.polygon(pts((cx - rx * 0.12, y), (cx + rx * 0.12, y), (cx + rx * 0.2, height),
                         (cx - rx * 0.2, height)), fill=tie)

    style = spec["style"]
    # How far up the forehead reaches, as a share of the head's half-height.
    hairline = {"bald": 1.2, "receding": 0.95, "combed": 0.78, "slick": 0.62, "short": 0.66,
                "side": 0.6, "wavy": 0.58, "tousled": 0.5, "curly": 0.6}[style]
    # Hair that stands out around the head.
    if style in ("wavy", "curly", "tousled"):
        draw.ellipse(box(cx - rx * 1.14, cy - ry * 1.16, cx + rx * 1.14, cy + ry * 0.2), fill=hair)
    if style == "curly":
        for i in range(9):
            x = cx - rx * 0.84 + i * rx * 0.21
            lift = 1.04 + 0.1 * (1 - abs(i - 4) / 4) - 0.06 * (i % 2)
            draw.ellipse(box(x - rx * 0.22, cy - ry * (lift + 0.1), x + rx * 0.22, cy - ry * (lift - 0.3)),
                         fill=hair)
    if style == "wavy":
        for i in range(5):
            x = cx - rx * 0.8 + i * rx * 0.4
            draw.ellipse(box(x - rx * 0.3, cy - ry * 1.22, x + rx * 0.3, cy - ry * 0.8), fill=hair)

    # Ears, head, then the face cut out of the hair along the hairline.
    for side in (-1, 1):
        ex = cx + side * rx * 0.98
        draw.ellipse(box(ex - rx * 0.16, cy - ry * 0.12, ex + rx * 0.16, cy + ry * 0.25), fill=shade)
    draw.ellipse(box(cx - rx, cy - ry, cx + rx, cy + ry), fill=skin)
    draw.chord(box(cx - rx * 1.04, cy - ry * 1.07, cx + rx * 1.04, cy + ry * 0.3), 160, 380, fill=hair)
    draw.ellipse(box(cx - rx * 0.9, cy - ry * hairline, cx + rx * 0.9, cy + ry), fill=skin)
    draw.ellipse(box(cx - rx, cy - ry * 0.1, cx + rx, cy + ry), fill=skin)

    if style == "bald":
        # A fringe over the ears and a shine on the crown.
        for side in (-1, 1):
            draw.pieslice(box(cx + side * rx * 0.95 - rx * 0.28, cy - ry * 0.5,
                              cx + side * rx * 0.95 + rx * 0.28, cy + ry * 0.05),
                          90 if side < 0 else -90, 270 if side < 0 else 90, fill=hair)
        draw.ellipse(box(cx - rx * 0.4, cy - ry * 0.9, cx + rx * 0.05, cy - ry * 0.72),
                     fill=lighter(skin, 0.45))
    elif style == "receding":
        draw.ellipse(box(cx - rx * 0.3, cy - ry * 0.97, cx + rx * 0.3, cy - ry * 0.78), fill=hair)
    elif style == "slick":
        draw.line(pts((cx - rx * 0.35, cy - ry * 1.02), (cx - rx * 0.42, cy - ry * 0.6)),
                  fill=lighter(hair, 0.3), width=s)
    elif style == "combed":
        for i in range(3):
            x = cx - rx * 0.5 + i * rx * 0.5
            draw.line(pts((x, cy - ry * 0.8), (x + rx * 0.12, cy - ry * 1.02)),
                      fill=darker(hair, 0.75), width=s)
    elif style == "side":
        draw.polygon(pts((cx - rx * 0.35, cy - ry * 1.0), (cx + rx * 0.95, cy - ry * 0.75),
                         (cx + rx * 0.9, cy - ry * 0.35), (cx + rx * 0.2, cy - ry * 0.62)), fill=hair)
        draw.line(pts((cx - rx * 0.4, cy - ry * 1.0), (cx - rx * 0.5, cy - ry * 0.6)),
                  fill=lighter(hair, 0.35), width=s)
    elif style == "tousled":
        for i in range(5):
            x = cx - rx * 0.7 + i * rx * 0.35
            draw.polygon(pts((x - rx * 0.22, cy - ry * 0.6), (x + rx * 0.22, cy - ry * 0.6),
                             (x + rx * 0.12 * (i % 3 - 1), cy - ry * (0.3 + 0.08 * (i % 2)))),
                         fill=hair)

    # Face.
    eye_y = cy - ry * 0.08
    brow = darker(hair, 0.8) if style != "bald" else (60, 50, 44)
    for side in (-1, 1):
        ex = cx + side * rx * 0.38
        draw.ellipse(box(ex - rx * 0.14, eye_y - ry * 0.06, ex + rx * 0.14, eye_y + ry * 0.06),
                     fill=(250, 250, 250))
        draw.ellipse(box(ex - rx * 0.07, eye_y - ry * 0.06, ex + rx * 0.07, eye_y + ry * 0.06),
                     fill=(40, 32, 28))
        thick = 2 if spec.get("brows") else 1
        draw.line(pts((ex - rx * 0.2, eye_y - ry * 0.17), (ex + rx * 0.2, eye_y - ry * (0.2 if side < 0 else 0.14))),
                  fill=brow, width=s * thick)
        if spec.get("glasses"):
            draw.ellipse(box(ex - rx * 0.27, eye_y - ry * 0.15, ex + rx * 0.27, eye_y + ry * 0.15),
                         outline=(30, 30, 30), width=s)
    if spec.get("glasses"):
        draw.line(pts((cx - rx * 0.11, eye_y), (cx + rx * 0.11, eye_y)), fill=(30, 30, 30), width=s)
    nose = darker(skin, 0.72)
    draw.line(pts((cx, eye_y + ry * 0.05), (cx + rx * 0.08, cy + ry * 0.3), (cx - rx * 0.08, cy + ry * 0.33)),
              fill=nose, width=s)
    mouth_y = cy + ry * 0.55
    beard = spec["beard"]
    if beard == "full":
        draw.chord(box(cx - rx * 1.02, cy - ry * 0.4, cx + rx * 1.02, cy + ry * 1.5), 0, 180, fill=hair)
        for side in (-1, 1):
            draw.polygon(pts((cx + side * rx * 1.0, cy + ry * 0.02), (cx + side * rx * 0.78, cy + ry * 0.02),
                             (cx + side * rx * 0.62, cy + ry * 0.6), (cx + side * rx * 1.02, cy + ry * 0.6)),
                         fill=hair)
        draw.line(pts((cx - rx * 0.2, mouth_y + ry * 0.1), (cx + rx * 0.2, mouth_y + ry * 0.1)),
                  fill=(150, 90, 84), width=s)
    else:
        draw.arc(box(cx - rx * 0.3, mouth_y - ry * 0.12, cx + rx * 0.3, mouth_y + ry * 0.06), 20, 160,
                 fill=(150, 70, 70), width=s)
    if beard:
        draw.chord(box(cx - rx * 0.4, mouth_y - ry * 0.2, cx + rx * 0.4, mouth_y + ry * 0.08),
                   180, 360, fill=hair)

    img = img.resize((width, height), Image.LANCZOS)
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(SANS_BOLD, 9)
    light_coat = sum(spec["coat"]) > 3 * 128
    draw.text((width - 3, height - 3), spec["initials"], font=font, anchor="rs",
              fill=(40, 36, 32) if light_coat else (250, 246, 230))
    return img


def to_16_colours(img):
    """Reduce a drawing to a palette image with exactly sixteen entries."""
    paletted = img.quantize(colors=16, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = paletted.getpalette()[:48]
    palette += palette[:3] * ((48 - len(palette)) // 3)
    paletted.putpalette(palette)
    return paletted


def save_jpeg(img, path):
    img.convert("RGB").save(path, "JPEG", quality=90, progressive=False, optimize=False)


# ------------------------------------------------------ training-method picture

def draw_method_picture():
    """A grandmaster thinking over a chessboard, 200 x 262."""
    width, height = 200, 262
    s = SUPERSAMPLE
    img = Image.new("RGB", (width * s, height * s))
    draw = ImageDraw.Draw(img)

    def box(x0, y0, x1, y1):
        return [x0 * s, y0 * s, x1 * s, y1 * s]

    def pts(*points):
        return [(x * s, y * s) for x, y in points]

    # Wall with a soft light from the upper left.
    for y in range(height * s):
        t = y / (height * s)
        draw.line([(0, y), (width * s, y)], fill=(int(196 - 60 * t), int(176 - 60 * t), int(140 - 50 * t)))
    draw.rectangle(box(0, 150, width, 160), fill=(110, 84, 60))      # wainscot rail

    # The player.
    skin, shade = (226, 190, 160), (196, 160, 132)
    hair = (150, 146, 140)
    suit, suit_dark = (54, 60, 74), (36, 40, 50)
    cx, cy = 104, 78
    draw.ellipse(box(cx - 70, 128, cx + 70, 260), fill=suit)                # shoulders
    draw.polygon(pts((cx - 14, 128), (cx + 14, 128), (cx, 168)), fill=(240, 240, 236))
    draw.polygon(pts((cx - 4, 134), (cx + 4, 134), (cx + 6, 168), (cx - 6, 168)), fill=(128, 36, 40))
    draw.line(pts((cx - 14, 128), (cx - 4, 175)), fill=suit_dark, width=s)
    draw.line(pts((cx + 14, 128), (cx + 4, 175)), fill=suit_dark, width=s)
    draw.rectangle(box(cx - 12, 100, cx + 12, 132), fill=shade)            # neck
    for side in (-1, 1):
        draw.ellipse(box(cx + side * 30 - 6, 70, cx + side * 30 + 6, 90), fill=shade)
    draw.ellipse(box(cx - 31, cy - 40, cx + 31, cy + 40), fill=skin)       # head
    draw.chord(box(cx - 33, cy - 44, cx + 33, cy + 6), 190, 350, fill=hair)
    draw.ellipse(box(cx - 20, cy - 42, cx + 20, cy - 20), fill=skin)       # high forehead
    for side in (-1, 1):
        draw.rectangle(box(cx + side * 28 - 4, cy - 20, cx + side * 28 + 4, cy), fill=hair)
    # Eyes look down at the board, behind glasses.
    for side in (-1, 1):
        ex = cx + side * 12
        draw.arc(box(ex - 6, cy - 4, ex + 6, cy + 4), 0, 180, fill=(40, 32, 28), width=2 * s)
        draw.ellipse(box(ex - 9, cy - 8, ex + 9, cy + 7), outline=(40, 40, 40), width=s)
        draw.line(pts((ex - 7, cy - 13), (ex + 7, cy - 14 + side)), fill=(90, 86, 80), width=2 * s)
    draw.line(pts((cx - 3, cy - 1), (cx + 3, cy - 1)), fill=(40, 40, 40), width=s)
    draw.line(pts((cx, cy + 2), (cx + 3, cy + 16), (cx - 3, cy + 18)), fill=(170, 130, 104), width=s)
    draw.line(pts((cx - 8, cy + 27), (cx + 8, cy + 27)), fill=(150, 80, 76), width=s)
    draw.line(pts((cx - 16, cy - 26), (cx - 4, cy - 27)), fill=(200, 166, 140), width=s)   # brow lines
    # Right arm raised, the hand at the chin.
    draw.polygon(pts((cx + 44, 150), (cx + 66, 176), (cx + 34, 200), (cx + 16, 126), (cx + 30, 118)),
                 fill=suit_dark)
    draw.polygon(pts((cx + 12, 124), (cx + 32, 116), (cx + 36, 190), (cx + 16, 196)), fill=suit)
    draw.ellipse(box(cx + 4, cy + 22, cx + 30, cy + 50), fill=skin)
    draw.line(pts((cx + 9, cy + 30), (cx + 24, cy + 28)), fill=shade, width=s)
    draw.line(pts((cx + 9, cy + 37), (cx + 26, cy + 35)), fill=shade, width=s)

    # The table and the board in perspective.
    draw.rectangle(box(0, 176, width, height), fill=(120, 74, 40))
    draw.line(pts((0, 176), (width, 176)), fill=(156, 104, 60), width=2 * s)
    far_y, near_y = 184, 256
    far_l, far_r, near_l, near_r = 44, 156, 6, 194

    def board_point(u, v):
        # u across the board, v from the far edge to the near one; rows come
        # nearer to each other with distance.
        w = v * 1.6 / (1 + 0.6 * v)
        y = far_y + (near_y - far_y) * w
        left = far_l + (near_l - far_l) * w
        right = far_r + (near_r - far_r) * w
        return left + (right - left) * u, y

    draw.polygon(pts(board_point(-0.04, -0.05), board_point(1.04, -0.05),
                     board_point(1.04, 1.03), board_point(-0.04, 1.03)), fill=(70, 40, 20))
    for row in range(8):
        for col in range(8):
            corners = [board_point(col / 8, row / 8), board_point((col + 1) / 8, row / 8),
                       board_point((col + 1) / 8, (row + 1) / 8), board_point(col / 8, (row + 1) / 8)]
            colour = (236, 220, 186) if (row + col) % 2 == 0 else (150, 100, 60)
            draw.polygon(pts(*corners), fill=colour)

    def piece(col, row, white, tall):
        x, y = board_point((col + 0.5) / 8, (row + 0.7) / 8)
        size = 3 + 3.2 * (y - far_y) / (near_y - far_y)
        body = (246, 244, 236) if white else (30, 28, 30)
        edge = (120, 116, 110) if white else (0, 0, 0)
        h = size * (3.2 if tall else 2.0)
        draw.polygon(pts((x - size, y), (x + size, y), (x + size * 0.45, y - h), (x - size * 0.45, y - h)),
                     fill=body, outline=edge)
        draw.ellipse(box(x - size * 0.7, y - h - size * 1.2, x + size * 0.7, y - h + size * 0.2),
                     fill=body, outline=edge)
        if tall:
            draw.line(pts((x, y - h - size * 1.2), (x, y - h - size * 2.0)), fill=edge, width=s)
            draw.line(pts((x - size * 0.4, y - h - size * 1.6), (x + size * 0.4, y - h - size * 1.6)),
                      fill=edge, width=s)

    for col, row, white, tall in [(6, 0, False, True), (5, 1, False, False), (6, 1, False, False),
                                  (7, 1, False, False), (3, 2, False, False), (2, 3, True, False),
                                  (4, 3, False, False), (4, 4, True, False), (1, 5, True, False),
                                  (5, 6, True, False), (6, 6, True, False), (7, 6, True, False),
                                  (6, 7, True, True)]:
        piece(col, row, white, tall)
    return img.resize((width, height), Image.LANCZOS)


# ---------------------------------------------------------------- main

def main():
    os.makedirs(SPLASH_PICTURES, exist_ok=True)
    os.makedirs(SIDE_PICTURES, exist_ok=True)

    write_bmp4(os.path.join(TRAINER_PICTURES, "board.bmp"), draw_board())

    for code, (width, height) in PIECES:
        draw_piece(code, width, height).save(os.path.join(TRAINER_PICTURES, code + ".bmp"), "BMP")

    for spec in CHAMPIONS:
        picture = draw_bust(spec)
        if spec["name"] in ("p14", "p15"):
            save_jpeg(picture, os.path.join(SPLASH_PICTURES, spec["name"] + ".jpg"))
        else:
            to_16_colours(picture).save(os.path.join(SPLASH_PICTURES, spec["name"] + ".gif"), "GIF")

    save_jpeg(draw_method_picture(), os.path.join(SIDE_PICTURES, "brenik.jpg"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
