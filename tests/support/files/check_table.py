"""Checks a table as a program that trusts only the file's length would: prints each fault, and ends with 1 if any.

    check_table.py TABLE          the table is at rest: its length agrees with its count, every record
                                  and memo reads, and every tag holds the keys of exactly the records
    check_table.py --seen TABLE   a writer may be in the middle of a save, or dead: every record that the
                                  length shows is whole, and its memos read

Written from the description of the files alone, so that it shares no mistake with the engine.
"""

import datetime
import decimal
import os
import re
import struct
import sys

PAGE = 512
NO_PAGE = 0xFFFFFFFF


class Fault(Exception):
    pass


def little(data, at, size):
    return int.from_bytes(data[at:at + size], "little")


def big(data, at, size):
    return int.from_bytes(data[at:at + size], "big")


def companion(path, extension):
    stem, _ = os.path.splitext(path)
    for candidate in (stem + extension, stem + extension.upper()):
        if os.path.exists(candidate):
            return candidate
    return None


class Table:
    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        data = self.data
        if len(data) < 32:
            raise Fault(f"{path}: shorter than a header")
        self.form = data[0]
        self.count = little(data, 4, 4)
        self.start = little(data, 8, 2)
        self.length = little(data, 10, 2)
        self.flags = data[28]
        self.fields = []
        at, offset = 32, 1
        while at < len(data) and data[at] != 0x0D:
            descriptor = data[at:at + 32]
            name = descriptor[:11].split(b"\0")[0].decode("cp1252").lower()
            kind, width, decimals = chr(descriptor[11]), descriptor[16], descriptor[17]
            self.fields.append((name, kind, offset, width, decimals))
            offset += width
            at += 32
        end_of_descriptors = at + 1 + (263 if self.form & 0xF0 == 0x30 else 0)
        if at >= len(data) or self.start < end_of_descriptors:
            raise Fault(f"{path}: the header does not hold its fields")
        if offset != self.length:
            raise Fault(f"{path}: the fields add up to {offset} bytes, the records have {self.length}")
        self.by_length = (len(data) - self.start) // self.length if len(data) >= self.start else 0

    def record(self, number):
        at = self.start + (number - 1) * self.length
        return self.data[at:at + self.length]

    def memo_block(self, record, field):
        _, kind, offset, width, _ = field
        raw = record[offset:offset + width]
        if width == 4 and self.form & 0xF0 == 0x30:
            return little(raw, 0, 4)
        text = raw.decode("latin-1").strip()
        if not text.isdigit():
            if text:
                raise Fault(f"a memo number {raw!r}")
            return 0
        return int(text)


def read_memo(memos, block_size, block):
    at = block * block_size
    if at < PAGE or at + 8 > len(memos):
        raise Fault(f"memo block {block} lies outside the memo file")
    size = big(memos, at + 4, 4)
    if at + 8 + size > len(memos):
        raise Fault(f"memo block {block} runs past the end of the memo file")
    return memos[at + 8:at + 8 + size]


def check_records(path, table, last, faults):
    memo_fields = [field for field in table.fields if field[1] in "MGP"]
    memos = block_size = None
    if memo_fields:
        memo_path = companion(path, ".fpt")
        if memo_path is None:
            faults.append(f"{path} has memo fields but no memo file")
            return
        with open(memo_path, "rb") as file:
            memos = file.read()
        block_size = big(memos, 6, 2) if len(memos) >= PAGE else 0
        if block_size == 0:
            faults.append(f"{memo_path} has no block size")
            return
    for number in range(1, last + 1):
        record = table.record(number)
        if record[:1] not in (b" ", b"*"):
            faults.append(f"record {number} of {path} starts with {record[:1]!r}")
            continue
        for field in memo_fields:
            try:
                block = table.memo_block(record, field)
                if block:
                    read_memo(memos, block_size, block)
            except Fault as fault:
                faults.append(f"record {number} of {path}, field {field[0]}: {fault}")


# Keys, computed from the records.


def julian(date):
    return date.toordinal() + 1721425 if date else 0


def number_key(value):
    value = float(value)
    bits = bytearray(struct.pack(">d", value if value != 0 else 0.0))
    if value >= 0:
        bits[0] ^= 0x80
    else:
        bits = bytearray(b ^ 0xFF for b in bits)
    return bytes(bits)


def str_of(number, width=10, decimals=0):
    quantum = decimal.Decimal(1).scaleb(-int(decimals))
    text = str(decimal.Decimal(number).quantize(quantum, rounding=decimal.ROUND_HALF_UP))
    width = int(width)
    return text.rjust(width) if len(text) <= width else "*" * width


FUNCTIONS = {
    "STR": lambda *a: str_of(*a),
    "LEFT": lambda s, n: s[:max(int(n), 0)],
    "RIGHT": lambda s, n: s[len(s) - int(n):] if int(n) > 0 else "",
    "SUBSTR": lambda s, at, n=None: s[int(at) - 1:] if n is None else s[int(at) - 1:int(at) - 1 + int(n)],
    "UPPER": str.upper,
    "LOWER": str.lower,
    "TRIM": str.rstrip,
    "RTRIM": str.rstrip,
    "LTRIM": str.lstrip,
    "ALLTRIM": str.strip,
    "PADL": lambda s, n, c=" ": s[-int(n):].rjust(int(n), c) if int(n) > 0 else "",
    "PADR": lambda s, n, c=" ": s[:int(n)].ljust(int(n), c),
    "DTOS": lambda d: d.strftime("%Y%m%d") if d else " " * 8,
}


class Integer(int):
    """The value of a 4-byte integer field, whose key is an integer too."""


def empty(value):
    if isinstance(value, str):
        return not value.strip()
    return value is None or value == 0 or value is False


def val(text):
    match = re.match(r"\s*([+-]?\d*\.?\d*)", text)
    try:
        return decimal.Decimal(match.group(1))
    except (decimal.InvalidOperation, AttributeError):
        return decimal.Decimal(0)


def compare(left, sign, right):
    if type(left) is not type(right) and not (left is None or right is None):
        raise Fault("mixed types")
    if isinstance(left, str):  # the shorter is padded with blanks
        width = max(len(left), len(right))
        left, right = left.ljust(width), right.ljust(width)
    elif left is None or right is None:  # empty dates
        left, right = julian(left), julian(right)
    return {"=": left == right, "==": left == right, "<>": left != right, "!=": left != right,
            "#": left != right, "<": left < right, "<=": left <= right, ">": left > right,
            ">=": left >= right}[sign]


class Expression:
    """Field names, texts, numbers, logical values, + - * /, comparisons, .AND. .OR. .NOT. !, parentheses and
    the functions above; anything else is refused."""

    TOKEN = re.compile(r"\s*(?:(\d+\.?\d*|\.\d+)|'([^']*)'|\"([^\"]*)\"|(\.(?:AND|OR|NOT|T|F)\.)|"
                       r"([A-Za-z_][A-Za-z0-9_]*)|(==|<>|!=|<=|>=|.))", re.IGNORECASE)
    COMPARISONS = ("=", "==", "<>", "!=", "#", "<", "<=", ">", ">=")

    def __init__(self, text, table):
        self.tokens = []
        for match in self.TOKEN.finditer(text.strip()):
            number, single, double, dotted, name, sign = match.groups()
            if number is not None:
                self.tokens.append(("value", decimal.Decimal(number)))
            elif single is not None or double is not None:
                self.tokens.append(("value", single if single is not None else double))
            elif dotted is not None:
                word = dotted.upper().strip(".")
                self.tokens.append(("value", word == "T") if word in "TF" else ("sign", word))
            elif name is not None:
                self.tokens.append(("name", name.upper()))
            elif sign.strip():
                self.tokens.append(("sign", sign))
        self.fields = {field[0].upper(): field for field in table.fields}

    def value(self, record):
        self.at, self.record = 0, record
        result = self.disjunction()
        if self.at != len(self.tokens):
            raise Fault("not understood")
        return result

    def peek(self, *signs):
        return self.at < len(self.tokens) and self.tokens[self.at][0] == "sign" and self.tokens[self.at][1] in signs

    def logical(self, value):
        if not isinstance(value, bool):
            raise Fault("not a logical value")
        return value

    def disjunction(self):
        result = self.conjunction()
        while self.peek("OR"):
            self.at += 1
            right = self.conjunction()
            result = self.logical(result) | self.logical(right)
        return result

    def conjunction(self):
        result = self.negation()
        while self.peek("AND"):
            self.at += 1
            right = self.negation()
            result = self.logical(result) & self.logical(right)
        return result

    def negation(self):
        if self.peek("NOT", "!"):
            self.at += 1
            return not self.logical(self.negation())
        return self.comparison()

    def comparison(self):
        result = self.sum()
        if self.peek(*self.COMPARISONS):
            sign = self.tokens[self.at][1]
            self.at += 1
            result = compare(result, sign, self.sum())
        return result

    def sum(self):
        result = self.product()
        while self.peek("+", "-"):
            sign = self.tokens[self.at][1]
            self.at += 1
            right = self.product()
            if isinstance(result, str) and isinstance(right, str):
                result = result + right if sign == "+" else result.rstrip() + right + " " * (
                    len(result) - len(result.rstrip()))
            elif isinstance(result, decimal.Decimal) and isinstance(right, decimal.Decimal):
                result = result + right if sign == "+" else result - right
            else:
                raise Fault("mixed types")
        return result

    def product(self):
        result = self.term()
        while self.peek("*", "/"):
            sign = self.tokens[self.at][1]
            self.at += 1
            right = self.term()
            if not isinstance(result, decimal.Decimal) or not isinstance(right, decimal.Decimal):
                raise Fault("not numbers")
            result = result * right if sign == "*" else result / right
        return result

    def term(self):
        if self.at >= len(self.tokens):
            raise Fault("cut short")
        kind, token = self.tokens[self.at]
        self.at += 1
        if kind == "value":
            return token
        if kind == "sign" and token == "(":
            result = self.disjunction()
            self.expect(")")
            return result
        if kind == "sign" and token == "-":
            return -self.term()
        if kind == "name" and self.peek("("):
            self.at += 1
            arguments = [] if self.peek(")") else [self.disjunction()]
            while self.peek(","):
                self.at += 1
                arguments.append(self.disjunction())
            self.expect(")")
            if token == "DELETED" and not arguments:
                return self.record[:1] == b"*"
            if token == "EMPTY" and len(arguments) == 1:
                return empty(arguments[0])
            if token == "VAL" and len(arguments) == 1 and isinstance(arguments[0], str):
                return val(arguments[0])
            if token == "IIF" and len(arguments) == 3:
                return arguments[1] if self.logical(arguments[0]) else arguments[2]
            if token not in FUNCTIONS:
                raise Fault(f"no function {token}")
            return FUNCTIONS[token](*arguments)
        if kind == "name" and token in self.fields:
            return self.field(self.fields[token])
        raise Fault(f"unknown {token}")

    def expect(self, sign):
        if not self.peek(sign):
            raise Fault(f"{sign} missing")
        self.at += 1

    def field(self, field):
        _, kind, offset, width, _ = field
        raw = self.record[offset:offset + width]
        if kind == "C":
            return raw.decode("cp1252")
        if kind in "NF":
            text = raw.decode("latin-1").strip()
            return decimal.Decimal(text) if text else decimal.Decimal(0)
        if kind == "D":
            text = raw.decode("latin-1").strip()
            return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:])) if text else None
        if kind == "L":
            return raw[:1] in (b"T", b"t", b"Y", b"y")
        if kind == "I" and width == 4:
            return Integer(int.from_bytes(raw, "little", signed=True))
        raise Fault(f"field type {kind}")


def key_bytes(value, length):
    if isinstance(value, Integer) and length == 4:
        return ((value + (1 << 31)) & 0xFFFFFFFF).to_bytes(4, "big")
    if isinstance(value, Integer):
        value = decimal.Decimal(int(value))
    if isinstance(value, str):
        return value.encode("cp1252")[:length].ljust(length, b" ")
    if isinstance(value, decimal.Decimal):
        return number_key(value).ljust(length, b"\0")
    if value is None or isinstance(value, datetime.date):
        return number_key(julian(value)).ljust(length, b"\0")
    raise Fault("no key")


# The index.


class Index:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as file:
            self.data = file.read()

    def page(self, offset):
        if offset % PAGE or offset + PAGE > len(self.data):
            raise Fault(f"page {offset} lies outside {self.path}")
        return self.data[offset:offset + PAGE]

    def leaf_entries(self, page, length, padding, previous):
        count = little(page, 2, 2)
        record_mask = little(page, 14, 4)
        duplicate_bits, trailing_bits = page[21], page[22]
        record_bits, size = page[20], page[23]
        if size == 0 or 24 + count * size > PAGE:
            raise Fault("a leaf holds more entries than fit")
        entries, end = [], PAGE
        for i in range(count):
            packed = little(page, 24 + i * size, size)
            record = packed & record_mask
            duplicate = (packed >> record_bits) & ((1 << duplicate_bits) - 1)
            trailing = (packed >> (record_bits + duplicate_bits)) & ((1 << trailing_bits) - 1)
            stored = length - duplicate - trailing
            if stored < 0 or duplicate > len(previous) or end - stored < 24 + count * size:
                raise Fault("a leaf entry does not fit its key")
            key = previous[:duplicate] + page[end - stored:end] + padding * trailing
            end -= stored
            entries.append((key, record))
            previous = key
        return entries

    def walk(self, root, length, padding):
        """The entries of the tree from its leftmost leaf along the links, as other programs read it."""
        offset, seen = root, set()
        while True:
            page = self.page(offset)
            if offset in seen:
                raise Fault("the tree loops")
            seen.add(offset)
            if page[0] & 2:
                break
            if little(page, 2, 2) == 0:
                raise Fault("an inner page is empty")
            offset = big(page, 12 + length + 4, 4)
        if page[0] & 1 and offset != root:
            raise Fault("a leaf below the root is marked as a root")
        entries, left, previous = [], NO_PAGE, b""
        while offset != NO_PAGE:
            page = self.page(offset)
            if not page[0] & 2 or little(page, 4, 4) != left:
                raise Fault(f"the leaves are not linked at page {offset}")
            found = self.leaf_entries(page, length, padding, previous)
            if not found and not (offset == root and little(page, 8, 4) == NO_PAGE):
                raise Fault(f"page {offset} is empty")
            entries += found
            if found:
                previous = found[-1][0]
            left, offset = offset, little(page, 8, 4)
            if offset in seen:
                raise Fault("the leaves loop")
            seen.add(offset)
        return entries

    def tags(self):
        header = self.page(0) + self.page(PAGE)
        if little(header, 12, 2) != 10:
            raise Fault(f"{self.path} is not a compound index")
        for name, offset in self.walk(little(header, 0, 4), 10, b" "):
            tag = self.page(offset) + self.page(offset + PAGE)
            text = lambda at, size: tag[PAGE + at:PAGE + at + size].split(b"\0")[0].decode("cp1252")
            yield {
                "name": name.decode("cp1252").strip(),
                "root": little(tag, 0, 4),
                "length": little(tag, 12, 2),
                "unique": bool(tag[14] & 1),
                "condition": text(little(tag, 504, 2), little(tag, 506, 2)) if tag[14] & 8 else "",
                "descending": little(tag, 502, 2) == 1,
                "expression": text(little(tag, 508, 2), little(tag, 510, 2)),
            }


def check_tag(table, index, tag, faults):
    """Every tag, descending and conditional ones too, must hold exactly the keys that its expression gives
    the records that meet its condition, in the order of key bytes and record numbers."""
    name = f"the tag {tag['name']} of {index.path}"
    expression = Expression(tag["expression"], table)
    condition = Expression(tag["condition"], table) if tag["condition"] else None
    try:
        expected = []
        for number in range(1, table.count + 1):
            record = table.record(number)
            if condition is None or condition.logical(condition.value(record)):
                expected.append((key_bytes(expression.value(record), tag["length"]), number))
        sample = expression.value(table.record(1) if table.count else b" " * table.length)
    except (Fault, ArithmeticError, ValueError, TypeError, IndexError) as fault:
        faults.append(f"{name}: cannot evaluate {tag['expression']!r} for {tag['condition']!r}: {fault}")
        return
    if isinstance(sample, bool):
        faults.append(f"{name}: a logical expression gives no key")
        return
    padding = b" " if isinstance(sample, str) else b"\0"
    try:
        entries = index.walk(tag["root"], tag["length"], padding)
    except Fault as fault:
        faults.append(f"{name}: {fault}")
        return
    records = [record for _, record in entries]
    if any(record < 1 or record > table.count for record in records):
        faults.append(f"{name} holds a record past the {table.count} that the table has")
    if len(set(records)) != len(records):
        faults.append(f"{name} holds a record twice")
    # A descending tag is stored ascending too, and read backwards.
    if entries != sorted(entries):
        faults.append(f"{name} is out of order")
    expected.sort()
    if tag["unique"]:
        firsts = {}
        for key, record in expected:
            firsts.setdefault(key, record)
        expected = sorted((key, record) for key, record in firsts.items())
    if sorted(entries) != expected:
        missing = len(set(expected) - set(entries))
        faults.append(f"{name} differs from the records: {missing} of {len(expected)} keys missing, "
                      f"{len(set(entries) - set(expected))} wrong")


def check(path, seen_only):
    faults = []
    try:
        table = Table(path)
    except Fault as fault:
        return [str(fault)]
    if seen_only:
        check_records(path, table, table.by_length, faults)
        return faults
    expected = table.start + table.count * table.length
    if len(table.data) not in (expected, expected + 1) or (
            len(table.data) == expected + 1 and table.data[-1] != 0x1A):
        faults.append(f"{path} counts {table.count} records, but its length holds {table.by_length} "
                      f"and {len(table.data) - table.start - table.by_length * table.length} bytes more")
        return faults
    check_records(path, table, table.count, faults)
    if table.flags & 1:
        index_path = companion(path, ".cdx")
        if index_path is None:
            return faults + [f"{path} announces an index that is missing"]
        try:
            index = Index(index_path)
            tags = list(index.tags())
            if not tags:
                faults.append(f"{index_path} has no tags")
            for tag in tags:
                check_tag(table, index, tag, faults)
        except Fault as fault:
            faults.append(f"{index_path}: {fault}")
    return faults


if __name__ == "__main__":
    arguments = sys.argv[1:]
    seen = arguments[:1] == ["--seen"]
    found = check(arguments[-1], seen)
    for line in found:
        print(line)
    sys.exit(1 if found else 0)
