"""Prints, as JSON, what xlrd finds in the first sheet of the workbook that the argument names."""
import json
import struct
import sys

import xlrd


def cell(book, found):
    style = book.xf_list[found.xf_index]
    font = book.font_list[style.font_index]
    value = found.value
    if found.ctype == xlrd.XL_CELL_DATE:
        value = "date " + str(xlrd.xldate_as_datetime(value, book.datemode))
    elif found.ctype == xlrd.XL_CELL_NUMBER:
        value = f"number {value:.15g}"
    font_text = f"{font.name} {font.height // 20}" + (" bold" if font.weight == 700 else "")
    return [value, book.format_map[style.format_key].format_str, font_text]


def records(path):
    with open(path, "rb") as file:
        stream = xlrd.compdoc.CompDoc(file.read(), logfile=sys.stderr).get_named_stream("Workbook")
    at = 0
    while at + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, at)
        yield kind, stream[at + 4 : at + 4 + size]
        at += 4 + size


def page_setup(book, path):
    setup = {name.name: name.result.text for name in book.name_obj_list}
    for kind, body in records(path):  # xlrd passes these over
        if kind in (0x14, 0x15) and body:
            setup["header" if kind == 0x14 else "footer"] = xlrd.biffh.unpack_unicode(body, 0)
        elif kind == 0xA1:
            paper, _, _, wide, tall, flags = struct.unpack_from("<6H", body)
            setup["page"] = f"paper {paper}, {'portrait' if flags & 2 else 'landscape'}, {wide} by {tall}"
    return setup


book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
sheet = book.sheet_by_index(0)
json.dump(
    {
        "name": sheet.name,
        "rows": [[cell(book, found) for found in row] for row in sheet.get_rows()],
        "widths": [sheet.computed_column_width(column) / 256 for column in range(sheet.ncols)],
        "setup": page_setup(book, sys.argv[1]),
    },
    sys.stdout,
)
