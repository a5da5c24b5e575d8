#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus: realistic sessions as key bytes.

Each seed is two bytes that choose a failing file operation (see
fuzz/fuzz_session.cpp; two zero bytes: none fails), then the keys of one
session from the main menu on, as the scripted console reads them (Kamenický
bytes; a special key is 0 and its scan code). Most sessions end with "c" at
the main menu; a few stop in the middle, where the keys run out. Run it again
after changing a session here:

    python3 fuzz/make_seeds.py            (writes fuzz/seeds/, and
                                           fuzz/target_seeds/fuzz_session_disk/)
"""
import os
import sys

F1 = b"\x00\x3b"
UP = b"\x00\x48"
ESC = b"\x1b"
BS = b"\x08"
ENTER = b"\r"


# The kinds of file operation and the entries of the fuzzer's tables of
# error numbers and causes.
CREATE, APPEND, WRITE, CLOSE = range(4)
CODE = {2: 0, 3: 1, 4: 2, 5: 3, 101: 4, 103: 5}
CAUSE = {"missing folder": 0, "no right": 1, "is folder": 2, "not regular": 3, "disk full": 4,
         "name too long": 5, "missing file": 6, "other": 7}
NO_FAULT = b"\x00\x00"


def fault(kind, nth, code, cause):
    """Operation number nth (from 1) of the kind fails with the error."""
    return bytes([kind | CODE[code] << 2 | CAUSE[cause] << 5, nth])


def date(text):
    return text.encode() + ENTER


def bio(birth, start, end, rest, info=b"n"):
    """Menu item A: the information question, the three dates, then `rest`."""
    return b"a" + info + date(birth) + date(start) + date(end) + rest


def partner(rest, intro=b"n", file_name=None):
    """Menu item B: the introduction question, the file question, then `rest`."""
    file_part = b"n" if file_name is None else b"a" + file_name + ENTER
    return b"b" + intro + file_part + rest


SEEDS = {
    # The main menu alone: keys that are not offered, then quitting.
    "menu_ignored_keys": b"xyz9 " + F1 + ESC + b"\r\x7f\xffC",
    # The worked example of the listing: all kinds, a results file, both pages.
    "bio_all_with_file": bio("1.3.1995", "1.3.1995", "5.4.1995", b"aa" + b"v.txt\r" + b"nn") + b"c",
    # The chart viewed twice on page 1 (a key leaves each chart), once on page 2.
    "bio_chart_views": bio("1.3.1995", "1.3.1995", "5.4.1995", b"an" + b"a a\rn" + b"a" + F1 + b"n") + b"c",
    # All four information pages (two screens each), then on.
    "bio_information_pages": bio("24.12.1960", "1.1.2000", "2.1.2000", b"an" + b"n", info=b"a" + b"xa  b  c  d  " + F1 + b"e") + b"c",
    # The three selection screens, mixed answers, a file; one long range.
    "bio_selection_screens": bio("7.7.1977", "1.1.1990", "31.12.1990",
                                 b"n" + b"anaNnAnan" + b"ananananA" + b"nAn" + b"a" + b"sel.txt\r" + b"n" * 12) + b"c",
    # Nothing selected: the scan finds nothing, the message waits for a key.
    "bio_nothing_selected": bio("1.1.2000", "1.1.2000", "1.1.2001", b"n" + b"n" * 21 + b"a" + b"empty.txt\r" + b" ") + b"c",
    # Enter for the start date (today) and for the end date (a month later).
    "bio_default_dates": b"an" + date("1.1.1980") + ENTER + ENTER + b"an" + b"n" * 3 + b"c",
    # Dates that are refused and asked again, then accepted ones.
    "bio_refused_dates": b"an" + ENTER + date("29.2.1995") + date("31.4.1990") + date("13.13.1990") + date("0.5.1990") +
                         date("29.2.1996") + date("28.2.1996") + date("1.3.1996") + date("31.3.1995") + date("1.4.1996") +
                         b"an" + b"nn" + b"c",
    # The extreme years: 31.12.32767 with Enter for the end date is refused.
    "bio_last_year": b"an" + date("1.1.32767") + date("31.12.32767") + ENTER + date("31.12.32767") + b"an" + b"n" + b"c",
    # The widest range, only the triple positive days: one stop per 21,252 days.
    "bio_widest_triple_positive": bio("1.1.-32768", "1.1.-32768", "31.12.32767",
                                      b"n" + b"n" * 19 + b"a" + b"n" + b"n" + b"n" * 40),
    # Odd date typing: wraps of day, month and year, signs, separators, extra
    # groups; a number too long for the line gives 0.0.0, the default end date.
    "bio_odd_date_text": b"an" + date("256.256.65536") + date("-1.-1.-1") + date("1--2..1995") + date("32.1.1995") +
                         date("1 3 1995 7 8") + date("01.03.001995") + b"1" * 120 + ENTER +
                         b"an" + b"n" + b"c",
    # Editing keys inside a date: Backspace, special keys, Escape, control bytes.
    "bio_editing_keys": b"an" + BS + b"1.3.19" + BS + BS + b"1995" + F1 + ENTER + b"x" + UP + BS * 5 + date("1.3.1995") +
                        b"\x00\x3b\x00\x44" + ESC + b"\t" + date("5.4.1995") + F1 + b"a" * 20 + b"n" + b"nn" + b"c",
    # File names: a long one, slashes and dots, Kamenický letters, an empty one first.
    "bio_file_names": bio("1.3.1995", "1.3.1995", "2.3.1995", b"aa" + ENTER + b"x" * 300 + ENTER + b"n") +
                      bio("1.3.1995", "1.3.1995", "2.3.1995", b"aa" + b"../a/./b.txt\r" + b"n") +
                      bio("1.3.1995", "1.3.1995", "2.3.1995", b"aa" + b"\x92ena \x83alej.txt" + BS + b"\r" + b"n") + b"c",
    # Two runs of item A one after the other, the second finding nothing more.
    "bio_two_runs": bio("1.3.1995", "1.3.1995", "1.4.1995", b"an" + b"n") +
                    bio("1.3.1995", "2.3.1995", "3.3.1995", b"n" + b"n" * 21 + b"n" + b"k") + b"c",
    # Stops in the middle of the chart question, with keys still typed ahead.
    "bio_stops_at_chart": bio("1.3.1995", "1.3.1995", "5.4.1995", b"aa" + b"cut.txt\r" + b"a"),
    # Item B: the introduction pages, one couple without a file, no child table.
    "partner_intro_and_couple": partner(b"a" + date("9.5.1985") + date("9.5.1985") + b" " + b"n" + b"n", intro=b"a" + b"     ") + b"c",
    # Two couples with a file, child tables for odd years, then back to the menu.
    "partner_couples_file": partner(b"a" + date("29.2.1988") + date("1.1.1970") + b" " + b"a" + b"1995\r" + b" " +
                                    b"a" + b"$7CB\r" + b" " + b"a" + b"\r  -32768\r" + b" " + b"n" + b"a" +
                                    b"x" + b"A" + date("30.2.1988") + date("29.2.1900") + date("31.12.2000") + b" " +
                                    b"a" + b"abc\r" + b" " + b"a" + b"99999999999\r" + b" " + b"n" + b"n",
                                    file_name=b"par.txt") + b"c",
    # The search with matches and a file: a woman sought, known man born after the start.
    "partner_search_matches": partner(b"b" + b"qz" + date("15.6.1970") + b"xd" + b"101\r-1\r\r" + b"60\r" +
                                      date("1.6.1970") + date("31.5.1970") + date("30.6.1970") + b" " * 40 + b"n",
                                      file_name=b"hladanie.txt") + b"c",
    # The search with nothing found, a man sought, then a second one where every
    # candidate matches.
    "partner_search_none": partner(b"B" + b"m" + date("1.1.1950") + b"b" + b"100\r" + date("2.1.1950") +
                                   date("3.1.1950") + b" " + b"a" +
                                   b"b" + b"M" + date("1.1.1950") + b"C" + b" 0\r" + date("1.1.2000") + date("3.1.2000") +
                                   b" " * 3 + b"n") + b"c",
    # A search over the widest range with a measure that is rarely reached.
    "partner_search_widest": partner(b"b" + b"z" + date("1.1.0") + b"d" + b"100\r" + date("1.1.-32768") +
                                     date("31.12.32767") + b" " * 30 + b"n") + b"c",
    # Both sections in one session, special keys at the menus.
    "both_sections": F1 + bio("5.3.1995", "5.3.1995", "6.3.1995", b"an" + b"n") + UP +
                     partner(b"\x00a" + date("5.3.1995") + date("5.3.1996") + b" " + b"n" + b"n") + b"c",
}

# Sessions whose results file fails, each with its fault.
FAULTED = {
    # A name in a missing folder is refused and asked again; then a good one.
    "file_create_refused": (fault(CREATE, 1, 3, "missing folder"),
                            bio("1.3.1995", "1.3.1995", "5.4.1995", b"aa" + b"x/v.txt\r" + b"v.txt\r" + b"nn") + b"c"),
    # The disk fills up at page 1's summary.
    "file_disk_full": (fault(WRITE, 2, 101, "disk full"),
                       bio("1.3.1995", "1.3.1995", "5.4.1995", b"aa" + b"v.txt\r" + b"nn") + b"c"),
    # The file is gone when the second couple is filed.
    "file_gone_on_append": (fault(APPEND, 6, 2, "missing file"), SEEDS["partner_couples_file"]),
    # The first close fails for a full disk, at page 1's summary: the empty
    # line the create wrote is a whole group and stays.
    "file_first_close_full": (fault(CLOSE, 1, 101, "disk full"),
                              bio("1.3.1995", "1.3.1995", "5.4.1995", b"aa" + b"v.txt\r" + b"nn") + b"c"),
    # A failed close while a match is filed.
    "file_close_fails": (fault(CLOSE, 3, 101, "other"), SEEDS["partner_search_matches"]),
}


# The disk's faults of fuzz_session_disk (see fuzz/fuzz_session_disk.cpp).
LIMIT, FAILING_CLOSE, OTHER_WRITER = 1, 2, 3
CLOSE_ERRNO = {"EIO": 0, "EDQUOT": 1, "ENOSPC": 2, "EINTR": 3}
MEDDLE = {"empty": 0, "cut": 1, "append": 2, "second run": 3, "replace": 4, "remove": 5,
          "link": 6, "move away": 7}


def limit(size):
    """Files of at most `size` bytes (up to 2,047)."""
    return bytes([LIMIT | (size % 8) << 2, size // 8])


def failing_close(nth, errno_name):
    return bytes([FAILING_CLOSE | CLOSE_ERRNO[errno_name] << 2, nth])


def other_writer(nth, what):
    """Before file operation nth (from 1) another writer is at the file."""
    return bytes([OTHER_WRITER | MEDDLE[what] << 2, nth])


DISK_FAULTED = {
    # Page 1's summary does not fit: the file keeps its opening line.
    "disk_limit_at_page_1": (limit(300), SEEDS["bio_all_with_file"]),
    # The limit falls inside the second couple's lines.
    "disk_limit_in_couples": (limit(700), SEEDS["partner_couples_file"]),
    # Two visits of item B into one name: the limit in the second visit's
    # file, the first one's bytes gone with its create.
    "disk_limit_second_visit": (limit(150), partner(b"a" + date("9.5.1985") + date("9.5.1985") + b" " + b"n" + b"n",
                                                    file_name=b"par.txt") +
                                partner(b"a" + date("1.1.2000") + date("24.1.2000") + b" " + b"n" + b"n",
                                        file_name=b"par.txt") + b"c"),
    # The first close fails for a quota, the third with EIO, a fourth is
    # interrupted (no failure).
    "disk_first_close_quota": (failing_close(1, "EDQUOT"), SEEDS["bio_all_with_file"]),
    "disk_close_eio_in_search": (failing_close(3, "EIO"), SEEDS["partner_search_matches"]),
    "disk_close_interrupted": (failing_close(4, "EINTR"), SEEDS["partner_couples_file"]),
    # Another run creates the name before page 2 is reopened; the file is
    # appended to, or replaced, between couples.
    "disk_second_run": (other_writer(7, "second run"), SEEDS["bio_all_with_file"]),
    "disk_appended_to": (other_writer(6, "append"), SEEDS["partner_couples_file"]),
    "disk_replaced": (other_writer(9, "replace"), SEEDS["partner_couples_file"]),
}


def write(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    print(f"{len(seeds)} seeds in {folder}")


def main():
    here = os.path.dirname(__file__)
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "seeds")
    sessions = {name: NO_FAULT + keys for name, keys in SEEDS.items()}
    seeds = dict(sessions)
    seeds.update({name: prefix + keys for name, (prefix, keys) in FAULTED.items()})
    write(folder, seeds)
    # The same sessions on the disk, and the disk's faults.
    disk = {name: keys for name, keys in sessions.items() if name != "partner_search_widest"}
    disk.update({name: prefix + keys for name, (prefix, keys) in DISK_FAULTED.items()})
    disk_folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "target_seeds",
                                                                     "fuzz_session_disk")
    write(disk_folder, disk)


if __name__ == "__main__":
    main()
