#!/usr/bin/env python3
"""Plays Tempario's work on a folder's tables for the benchmark: assigns teachers and rooms to
some lessons (ASIGT), gives others other hours, and changes a teacher's abbreviation and name and a
room's capacity, in place, as Tempario edits its tables.

Usage: tempario_work.py QTEMP"""
import os
import struct
import sys


def fields_of(data):
    """Header length, record length, row count and each field's offset and length."""
    hl = struct.unpack('<H', data[8:10])[0]
    rl = struct.unpack('<H', data[10:12])[0]
    n = struct.unpack('<I', data[4:8])[0]
    fields = {}
    off = 1
    pos = 32
    while data[pos] != 0x0D:
        name = data[pos:pos+11].split(b'\0')[0].decode()
        length = data[pos+16]
        fields[name] = (off, length)
        off += length
        pos += 32
    return hl, rl, n, fields

def put(data, hl, rl, row, fields, name, value):
    off, length = fields[name]
    v = value.encode('cp1252')[:length].ljust(length)
    start = hl + row * rl + off
    data[start:start+length] = v

def edit(path, fn):
    """Changes a table in place, as Tempario does."""
    data = bytearray(open(path, 'rb').read())
    hl, rl, n, fields = fields_of(data)
    fn(data, hl, rl, n, fields)
    open(path, 'wb').write(data)

q = sys.argv[1]


def asigt(data, hl, rl, n, f):
    for row in range(0, n, 7):
        put(data, hl, rl, row, f, 'CPROF', 'XYZ')
    for row in range(3, n, 11):
        put(data, hl, rl, row, f, 'HORAS', '         3')
        put(data, hl, rl, row, f, 'CAULA', 'A1')


edit(os.path.join(q, 'ASIGT.DBF'), asigt)


def proft(data, hl, rl, n, f):
    put(data, hl, rl, 0, f, 'ABREV', 'ZZZ')
    if n > 2:
        put(data, hl, rl, 2, f, 'NOMBRE', 'Nombre puesto en Tempario')


edit(os.path.join(q, 'PROFT.DBF'), proft)


def aulat(data, hl, rl, n, f):
    if 'MAXALUM' in f:
        put(data, hl, rl, 0, f, 'MAXALUM', '30'.rjust(f['MAXALUM'][1]))


edit(os.path.join(q, 'AULAT.DBF'), aulat)
