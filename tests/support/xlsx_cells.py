#!/usr/bin/python3
"""Prints an XLSX workbook as JSON, read with openpyxl (a reader that shares
nothing with the writer): the sheet names in order and, per sheet, every cell
that holds a value or a solid fill as "A1": [value, "RRGGBB" or null, number
format]; and
per sheet its print setup: orientation, paper size, fit to pages wide and
tall, the rows and columns repeated on every page."""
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
    setup = {}
    for sheet in workbook.worksheets:
        fit = sheet.sheet_properties.pageSetUpPr
        setup[sheet.title] = {
            "orientation": sheet.page_setup.orientation,
            "paperSize": None if sheet.page_setup.paperSize is None else int(sheet.page_setup.paperSize),
            "fitToPage": bool(fit is not None and fit.fitToPage),
            # Left out of the file, the width is one page.
            "fitToWidth": 1 if sheet.page_setup.fitToWidth is None else int(sheet.page_setup.fitToWidth),
            "fitToHeight": None if sheet.page_setup.fitToHeight is None else int(sheet.page_setup.fitToHeight),
            "titleRows": sheet.print_title_rows,
            "titleColumns": sheet.print_title_cols,
        }
        found = {}
        for row in sheet.iter_rows():
            for cell in row:
                fill = fill_of(cell)
                if cell.value is not None or fill is not None:
                    found[cell.coordinate] = [cell.value, fill, cell.number_format]
        cells[sheet.title] = found
    json.dump({"sheets": workbook.sheetnames, "cells": cells, "setup": setup}, sys.stdout, ensure_ascii=False)


main()
