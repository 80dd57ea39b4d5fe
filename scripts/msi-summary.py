#!/usr/bin/python3
"""Makes a Windows Installer package the same bytes in every build of it: wixl writes a random
package code (the summary's revision number) and the time of the build. Sets both times to
SOURCE_DATE_EPOCH (else the Unix epoch) and the package code to one derived from the package's
bytes (with the code and the times fixed first), so that packages of other contents get other
codes.
Usage: scripts/msi-summary.py PACKAGE.msi
(Debian's own Python: its gi module reads libmsi's type library, gir1.2-libmsi-1.0.)"""
import hashlib
import os
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import GLib, Libmsi  # noqa: E402

# A FILETIME counts 100 ns from 1601-01-01; Unix time, seconds from 1970-01-01.
FILETIME_PER_SECOND = 10_000_000
UNIX_EPOCH_AS_FILETIME = 11_644_473_600 * FILETIME_PER_SECOND
PLACEHOLDER_CODE = "{00000000-0000-0000-0000-000000000000}"


def write_summary(path, code, filetime):
    try:
        database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    except TypeError:  # the constructor's NULL: no such file, or no package
        raise OSError("cannot open it as a Windows Installer package") from None
    summary = Libmsi.SummaryInfo.new(database, 3)
    summary.set_string(Libmsi.Property.UUID, code)
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.persist()
    database.commit()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: msi-summary.py PACKAGE.msi")
    path = sys.argv[1]
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "0")
    if not epoch.isdigit():
        sys.exit(f"msi-summary: SOURCE_DATE_EPOCH is no number of seconds: {epoch!r}")
    filetime = UNIX_EPOCH_AS_FILETIME + int(epoch) * FILETIME_PER_SECOND
    try:
        write_summary(path, PLACEHOLDER_CODE, filetime)
        with open(path, "rb") as package:
            digest = hashlib.sha1(package.read()).hexdigest().upper()
        code = f"{{{digest[0:8]}-{digest[8:12]}-5{digest[13:16]}-A{digest[17:20]}-{digest[20:32]}}}"
        write_summary(path, code, filetime)
    except (GLib.Error, OSError) as error:
        sys.exit(f"msi-summary: {path}: {getattr(error, 'message', error)}")


if __name__ == "__main__":
    main()
