"""Prints a table's records as dbfread sees them: fields end in 0x1F, records in 0x1E."""

import datetime
import sys

import dbfread


def displayed(value, field):
    if field.type in "NFIBY":
        return f"{(value or 0) + 0:.8f}"
    if field.type == "L":
        return "T" if value else "F"
    if isinstance(value, datetime.datetime):
        return value.strftime("%m/%d/%Y %H:%M:%S")
    if isinstance(value, datetime.date):
        return value.strftime("%m/%d/%Y")
    return (value or "").rstrip(" ")


table = dbfread.DBF(sys.argv[1], encoding="cp1252")
for record in table:
    fields = (f"{field.name.lower()}={displayed(record[field.name], field)}\x1f" for field in table.fields)
    sys.stdout.buffer.write(("".join(fields) + "\x1e").encode())
