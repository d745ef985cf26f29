#!/usr/bin/python3
"""Prints an XLSX workbook as JSON, read with openpyxl (a reader that shares
nothing with the writer): the sheet names in order and, per sheet, every cell
that holds a value or a solid fill as "A1": [value, "RRGGBB" or null]."""
import json
import sys

import openpyxl


def fill_of(cell):
    if cell.fill is None or cell.fill.fill_type != "solid":
        return None
    rgb = cell.fill.fgColor.rgb
    return rgb[-6:] if isinstance(rgb, str) else None


def main():
    workbook = openpyxl.load_workbook(sys.argv[1])
    cells = {}
    for sheet in workbook.worksheets:
        found = {}
        for row in sheet.iter_rows():
            for cell in row:
                fill = fill_of(cell)
                if cell.value is not None or fill is not None:
                    found[cell.coordinate] = [cell.value, fill]
        cells[sheet.title] = found
    json.dump({"sheets": workbook.sheetnames, "cells": cells}, sys.stdout, ensure_ascii=False)


main()
