"""A screenshot seen from the game window's client area, in the layout's own pixels."""

CLIENT_WIDTH, CLIENT_HEIGHT = 438, 440
GREY = (192, 192, 192)  # the pictures' background
FACE_BOX = (160, 144, 80, 70)
HAND_BOXES = {"I2(0)": (72, 144, 80, 70), "I2(1)": (168, 56, 70, 80),
              "I2(2)": (248, 144, 80, 70), "I2(3)": (168, 224, 70, 80)}
START_BUTTON = (16, 392, 81, 33)
BUTTON_CAPTION = (18, 394, 77, 29)  # inside the button's frame
CALL_AREA = (0, 336, CLIENT_WIDTH, 55)
ROLE_LABEL = (56, 264, 16, 16)  # one character: 「指」 or 「顔」
COMPUTER_DIGIT, PLAYER_DIGIT = (16, 208, 33, 36), (16, 248, 33, 36)


def dark(colour):
    return sum(colour) < 250


def inside(box, margin):
    x, y, width, height = box
    return x + margin, y + margin, width - 2 * margin, height - 2 * margin


def _cuts(length, count, fits):
    """Yields each way of cutting range(length) into count runs of neighbouring places, each
    length/count long rounded down or up, where fits(start, end, index) holds for every run.
    Yields the start of each run."""
    sizes = sorted({length // count, -(-length // count)})
    dead_ends = set()

    def cuts(start, index):
        if index == count:
            if start == length:
                yield []
            return
        if (start, index) in dead_ends:
            return
        found = False
        for size in sizes:
            end = start + size
            if end <= length and fits(start, end, index):
                for rest in cuts(end, index + 1):
                    found = True
                    yield [start] + rest
        if not found:
            dead_ends.add((start, index))

    return cuts(0, 0)


def _squeezed(line):
    return [colour for i, colour in enumerate(line) if i == 0 or line[i - 1] != colour]


def drawn_pixel_for_pixel(seen, picture):
    """Whether seen (rows of colours) is picture stretched with no smoothing and no shift: every
    picture pixel a solid block of screen pixels, the blocks in the picture's order, and each
    block as wide and as high as the stretch gives, rounded down or up (80 screen pixels for 34
    picture pixels: blocks 2 or 3 wide)."""
    columns_wanted = list(zip(*picture))

    def row_fits(start, end, index):
        return (all(seen[y] == seen[start] for y in range(start, end)) and
                _squeezed(seen[start]) == _squeezed(picture[index]))

    for row_starts in _cuts(len(seen), len(picture), row_fits):
        columns = list(zip(*(seen[y] for y in row_starts)))  # one colour per picture row

        def column_fits(start, end, index):
            return all(columns[x] == columns_wanted[index] for x in range(start, end))

        if next(_cuts(len(columns), len(columns_wanted), column_fits), None) is not None:
            return True
    return False


class ClientView:
    """Places are given at display scale 1 (fractions allowed) and found at the view's scale."""

    def __init__(self, shot, origin, scale=1):
        self.shot, (self.left, self.top), self.scale = shot, origin, scale

    def pixel(self, x, y):
        return self.shot.pixel(self.left + int(x * self.scale), self.top + int(y * self.scale))

    def screen_box(self, box):
        # A box keeps at least one pixel each way, also below scale 1.
        x, y, width, height = box
        return (self.left + int(x * self.scale), self.top + int(y * self.scale),
                max(1, int(width * self.scale)), max(1, int(height * self.scale)))

    def rows(self, box):
        return self.shot.rows(*self.screen_box(box))

    def region(self, box):
        return self.shot.region(*self.screen_box(box))

    def background(self):
        return self.pixel(4, 4)

    def shows_picture_box(self, box):
        """A picture box is seen when its four corners are the pictures' grey."""
        x, y, width, height = box
        corners = [(x, y), (x + width - 1, y), (x, y + height - 1), (x + width - 1, y + height - 1)]
        return all(self.pixel(cx, cy) == GREY for cx, cy in corners)

    def shows_picture(self, box, picture):
        """Whether the box holds exactly this picture (a Picture), drawn pixel for pixel."""
        return drawn_pixel_for_pixel(self.rows(box), picture.rows())

    def is_blank(self, box):
        return set(self.region(box)) == {self.background()}

    def ink(self, box):
        """The bounding box, in screen pixels relative to box, of the dark pixels inside box."""
        left, top, width, height = self.screen_box(box)
        points = [(x, y) for y in range(height) for x in range(width)
                  if dark(self.shot.pixel(left + x, top + y))]
        if not points:
            return None
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return min(xs), min(ys), max(xs), max(ys), width, height

    def shows_a_selection(self, box):
        """Whether a selected text's highlight, blue behind white, shows inside a number box."""
        return any(blue - red > 80 for red, _green, blue in self.region(inside(box, 4)))

    def start_button_enabled(self):
        """A disabled button greys its caption."""
        return self.ink(BUTTON_CAPTION) is not None

    def turn_waits(self):
        """The start button stays disabled while a turn waits for an arrow key, and a tie's
        digits are drawn for a moment before the round's first tick gives it back: a turn's two
        digits differ."""
        player, computer = inside(PLAYER_DIGIT, 3), inside(COMPUTER_DIGIT, 3)
        return not self.start_button_enabled() and self.region(player) != self.region(computer)

    def tie_shown(self):
        """The start button is back at once and both boxes show the same digit."""
        player, computer = inside(PLAYER_DIGIT, 3), inside(COMPUTER_DIGIT, 3)
        return (self.start_button_enabled() and self.ink(player) is not None and
                self.region(player) == self.region(computer))

    def window_active(self):
        """The player's number box holds the keyboard focus, and wears the focus frame only
        while the window is active: its edge then differs from the computer's box's edge."""
        return self.region((16, 252, 1, 28)) != self.region((16, 212, 1, 28))
