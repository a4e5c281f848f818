#!/usr/bin/env python3
# draw_artwork.py - draws the program's own icons from simple shapes and writes them as PNG files.
# Run it in this directory to make the images again; it needs nothing but the Python standard library.
import os
import sys

# The drawing primitives and the palette are the widget library's, so that both sets of icons look alike.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dhcp_ui", "artwork"))
from draw_artwork import *  # noqa: E402,F401,F403

RED = (190, 40, 40)
GREY = (150, 150, 150)
WHITE = (255, 255, 255)


def sheet(c, colour=PAPER):
    c.polygon([(14, 6), (40, 6), (52, 18), (52, 58), (14, 58)], DARK)
    c.polygon([(17, 9), (38, 9), (49, 20), (49, 55), (17, 55)], colour)
    c.polygon([(38, 9), (49, 20), (38, 20)], GREY)


def program():
    # A modem box with its status lights: the program edits what such boxes load.
    c = Canvas()
    c.polygon([(6, 22), (58, 22), (58, 46), (6, 46)], NAVY)
    c.polygon([(9, 25), (55, 25), (55, 43), (9, 43)], BLUE)
    for x in (16, 26, 36):
        c.disc(x, 34, 3.5, GREEN)
    c.disc(47, 34, 3.5, AMBER)
    c.line([(14, 46), (12, 54)], 4, DARK)
    c.line([(50, 46), (52, 54)], 4, DARK)
    c.line([(46, 22), (52, 8)], 3, DARK)
    return c


def option():
    # One TLV: a type cell, a length cell and a longer value cell.
    c = Canvas()
    c.polygon([(4, 22), (18, 22), (18, 42), (4, 42)], NAVY)
    c.polygon([(20, 22), (32, 22), (32, 42), (20, 42)], BLUE)
    c.polygon([(34, 22), (60, 22), (60, 42), (34, 42)], AMBER)
    return c


def terminal():
    c = Canvas()
    c.polygon([(4, 10), (60, 10), (60, 54), (4, 54)], DARK)
    c.polygon([(8, 16), (56, 16), (56, 50), (8, 50)], (20, 30, 40))
    c.line([(14, 24), (22, 31), (14, 38)], 4, GREEN)
    c.line([(26, 40), (40, 40)], 4, GREEN)
    return c


def edit_cut():
    c = Canvas()
    c.line([(22, 6), (38, 40)], 5, GREY)
    c.line([(42, 6), (26, 40)], 5, GREY)
    c.ring(22, 48, 8, 5, RED)
    c.ring(42, 48, 8, 5, RED)
    return c


def edit_copy():
    c = Canvas()
    c.polygon([(6, 4), (36, 4), (36, 42), (6, 42)], DARK)
    c.polygon([(9, 7), (33, 7), (33, 39), (9, 39)], PAPER)
    c.polygon([(24, 20), (56, 20), (56, 60), (24, 60)], DARK)
    c.polygon([(27, 23), (53, 23), (53, 57), (27, 57)], WHITE)
    for y in (32, 40, 48):
        c.line([(32, y), (48, y)], 3, BLUE)
    return c


def edit_paste():
    c = Canvas()
    c.polygon([(10, 10), (46, 10), (46, 58), (10, 58)], (150, 100, 50))
    c.polygon([(20, 6), (36, 6), (36, 16), (20, 16)], DARK)
    c.polygon([(28, 24), (56, 24), (56, 62), (28, 62)], DARK)
    c.polygon([(31, 27), (53, 27), (53, 59), (31, 59)], WHITE)
    for y in (36, 44, 52):
        c.line([(35, y), (49, y)], 3, BLUE)
    return c


def edit_delete():
    c = Canvas()
    c.line([(14, 14), (50, 50)], 10, RED)
    c.line([(50, 14), (14, 50)], 10, RED)
    return c


def file_new():
    c = Canvas()
    sheet(c, WHITE)
    c.disc(48, 48, 10, AMBER)
    c.line([(48, 42), (48, 54)], 3, WHITE)
    c.line([(42, 48), (54, 48)], 3, WHITE)
    return c


def floppy(c):
    c.polygon([(6, 6), (50, 6), (58, 14), (58, 58), (6, 58)], NAVY)
    c.polygon([(16, 6), (44, 6), (44, 24), (16, 24)], (210, 215, 225))
    c.polygon([(34, 9), (40, 9), (40, 21), (34, 21)], NAVY)
    c.polygon([(14, 34), (50, 34), (50, 58), (14, 58)], WHITE)


def file_save():
    c = Canvas()
    floppy(c)
    return c


def file_save_as():
    c = Canvas()
    floppy(c)
    c.line([(26, 54), (56, 24)], 7, AMBER)
    c.polygon([(20, 60), (22, 50), (30, 58)], DARK)
    return c


def file_export():
    # A document going out as a boot file: the arrow leaves the sheet.
    c = Canvas()
    sheet(c)
    c.line([(24, 38), (52, 38)], 6, GREEN)
    c.polygon([(48, 28), (62, 38), (48, 48)], GREEN)
    return c


def file_import():
    c = Canvas()
    sheet(c)
    c.line([(2, 38), (30, 38)], 6, BLUE)
    c.polygon([(26, 28), (40, 38), (26, 48)], BLUE)
    return c


def file_quit():
    c = Canvas()
    c.ring(32, 34, 20, 6, RED)
    c.polygon([(22, 4), (42, 4), (42, 24), (22, 24)], None)
    c.line([(32, 6), (32, 32)], 6, RED)
    return c


for name, canvas in [("vornalix", program()), ("option", option()), ("terminal", terminal()),
                     ("edit-cut", edit_cut()), ("edit-copy", edit_copy()), ("edit-paste", edit_paste()),
                     ("edit-delete", edit_delete()), ("file-new", file_new()), ("file-save", file_save()),
                     ("file-save-as", file_save_as()), ("file-export", file_export()),
                     ("file-import", file_import()), ("file-quit", file_quit())]:
    png(name + ".png", canvas.render())
