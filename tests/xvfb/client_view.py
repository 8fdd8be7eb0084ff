"""A screenshot seen from the game window's client area, in the layout's own pixels."""

GREY = (192, 192, 192)  # the pictures' background
FACE_BOX = (160, 144, 80, 70)
HAND_BOXES = {"I2(0)": (72, 144, 80, 70), "I2(1)": (168, 56, 70, 80),
              "I2(2)": (248, 144, 80, 70), "I2(3)": (168, 224, 70, 80)}
START_BUTTON = (16, 392, 81, 33)


def dark(colour):
    return sum(colour) < 250


class ClientView:
    """Places are given at display scale 1 (fractions allowed) and found at the view's scale."""

    def __init__(self, shot, origin, scale=1):
        self.shot, (self.left, self.top), self.scale = shot, origin, scale

    def pixel(self, x, y):
        return self.shot.pixel(self.left + int(x * self.scale), self.top + int(y * self.scale))

    def _screen_box(self, box):
        x, y, width, height = box
        return (self.left + int(x * self.scale), self.top + int(y * self.scale),
                int(width * self.scale), int(height * self.scale))

    def region(self, box):
        return self.shot.region(*self._screen_box(box))

    def background(self):
        return self.pixel(4, 4)

    def shows_picture_box(self, box):
        """A picture box is seen when its four corners are the pictures' grey."""
        x, y, width, height = box
        corners = [(x, y), (x + width - 1, y), (x, y + height - 1), (x + width - 1, y + height - 1)]
        return all(self.pixel(cx, cy) == GREY for cx, cy in corners)

    def is_blank(self, box):
        return set(self.region(box)) == {self.background()}

    def ink(self, box):
        """The bounding box, in screen pixels relative to box, of the dark pixels inside box."""
        left, top, width, height = self._screen_box(box)
        points = [(x, y) for y in range(height) for x in range(width)
                  if dark(self.shot.pixel(left + x, top + y))]
        if not points:
            return None
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return min(xs), min(ys), max(xs), max(ys), width, height
