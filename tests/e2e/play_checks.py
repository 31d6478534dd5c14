"""Level 1 as a player sees it, checked the same way in the window and in the page: the first
picture's frame, bar, board, queue and numbers, and a piece laid where the tap lands. Each
check takes the test case and a screen (xharness.Screen: the window's or the page's picture);
worst is how far a square may stray from its atlas tile, which the page's scaling widens."""

import xharness
from xharness import board_types, numbers, queue_types, square_centre, timer_bar_shown

SOURCES = range(8, 12)  # outlet right, down, left, up
DRAINS = range(12, 16)


def find(board, types):
    return [(c, r) for c in range(14) for r in range(10) if board[c][r] in types]


def check_first_picture(test, picture, tolerance, worst):
    """Level 1's first picture: frame, bevels, a full timer bar, an empty board with one
    source and one drain apart, a queue of pieces and the numbers 0, 0 and 1."""
    for what, unit, colour in [
        ("top strip", (60, 3), xharness.FRAME),
        ("left of the queue", (1, 100), xharness.FRAME),
        ("between queue and board", (23, 100), xharness.FRAME),
        ("right of the board", (253, 100), xharness.FRAME),
        ("bottom strip", (128, 190), xharness.FRAME),
        ("dark bevel over the board", (128, 26), xharness.DARK_BEVEL),
        ("dark bevel left of the board", (25, 100), xharness.DARK_BEVEL),
        ("dark bevel left of the queue", (4, 100), xharness.DARK_BEVEL),
        ("light bevel under the board", (128, 187), xharness.LIGHT_BEVEL),
        ("light bevel right of the board", (250, 100), xharness.LIGHT_BEVEL),
        ("light bevel right of the queue", (21, 100), xharness.LIGHT_BEVEL),
        ("timer bar's left end", (4, 23), xharness.TIMER_BAR),
        ("timer bar", (200, 24), xharness.TIMER_BAR),
        ("under the timer bar", (128, 25), xharness.FRAME),
    ]:
        test.assertTrue(xharness.close(picture.at(*unit), colour, tolerance),
                        f"{what}: {picture.at(*unit)} is not {colour} (within {tolerance})")
    # The bar starts 246 units long and loses one about every 14 frames.
    bar_end = max(x for x in range(256) if xharness.close(picture.at(x, 24),
                                                          xharness.TIMER_BAR, 8))
    test.assertGreaterEqual(bar_end, 240)
    test.assertLessEqual(bar_end, 249)

    board, shown_worst = board_types(picture)
    test.assertLessEqual(shown_worst, worst, "a square shows something other than an atlas tile")
    test.assertEqual(len(find(board, [0])), 138)
    sources, drains = find(board, SOURCES), find(board, DRAINS)
    test.assertEqual((len(sources), len(drains)), (1, 1))
    (sx, sy), (dx, dy) = sources[0], drains[0]
    for x, y in (sources[0], drains[0]):
        test.assertTrue(1 <= x <= 12 and 1 <= y <= 8, "a source or drain on the border")
    test.assertGreaterEqual((sx - dx) ** 2 + (sy - dy) ** 2, 49)

    queue, shown_worst = queue_types(picture)
    test.assertLessEqual(shown_worst, worst)
    test.assertTrue(all(1 <= t <= 7 for t in queue), f"queue shows {queue}")
    test.assertEqual(numbers(picture), (0, 0, 1))


def lay_and_check(test, screen, worst):
    """Taps an empty square in the middle of the board's list of them: the queue's bottom piece
    is laid there and nowhere else, the queue moves down one, and the level's score loses a
    point. Returns the picture once the queue's slide has ended."""
    before = screen.wait_for_picture(timer_bar_shown)
    board, _ = board_types(before)
    queue, _ = queue_types(before)
    empty = find(board, [0])
    column, row = empty[len(empty) // 2]
    total, score, level = numbers(before)
    screen.tap(*square_centre(column, row))

    def settled(picture):
        shown, shown_worst = queue_types(picture)
        return shown_worst <= worst and shown[1:] == queue[:9]

    after = screen.wait_for_picture(settled, what="the queue's slide to end")
    laid = board_types(after)[0]
    test.assertEqual(laid[column][row], queue[9], "the piece is not where the tap was")
    laid[column][row] = 0
    test.assertEqual(laid, board, "only the tapped square changed")
    test.assertIn(queue_types(after)[0][0], range(1, 8))
    test.assertEqual(numbers(after), (total, score - 1, level))
    return after
