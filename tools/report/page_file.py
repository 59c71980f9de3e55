"""Writing the page so that a reader finds the old one or the new one whole:
the text goes to a temporary file beside the target, is flushed to the disk and
renamed over it.  A page that exists keeps its mode, a new one gets the mode the
umask gives; a symlink is written through to the file it names, and a target
that is not a regular file (a directory, a FIFO, a device) is refused as it is."""
import os
import stat
import tempfile

KINDS = [(stat.S_ISDIR, "a directory"), (stat.S_ISFIFO, "a FIFO"), (stat.S_ISCHR, "a character device"),
         (stat.S_ISBLK, "a block device"), (stat.S_ISSOCK, "a socket")]


class WriteError(Exception):
    pass


def umask_mode():
    mask = os.umask(0o022)
    os.umask(mask)
    return 0o666 & ~mask


def target_mode(target):
    """The mode the written file gets; WriteError for a target that is not a regular file."""
    try:
        info = os.stat(target)
    except FileNotFoundError:
        return umask_mode()
    if stat.S_ISREG(info.st_mode):
        return stat.S_IMODE(info.st_mode)
    kind = next((name for test, name in KINDS if test(info.st_mode)), "not a regular file")
    raise WriteError(f"it is {kind}, not a regular file")


def write_text(path, text):
    """Writes `text` to `path` through a file beside it; WriteError says why it could not."""
    target = os.path.realpath(path)
    folder = os.path.dirname(target)
    mode = target_mode(target)
    try:
        handle, partial = tempfile.mkstemp(dir=folder, prefix="." + os.path.basename(target) + ".",
                                           suffix=".partial")
    except OSError as error:
        raise WriteError(error.strerror) from error
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            f.write(text)
            f.flush()
            os.fchmod(f.fileno(), mode)
            os.fsync(f.fileno())
        os.replace(partial, target)
    except OSError as error:
        os.unlink(partial)
        raise WriteError(error.strerror) from error
    try:
        directory = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        try:
            os.fsync(directory)
        finally:
            os.close(directory)
    except OSError as error:
        raise WriteError(f"the page is written but its folder could not be flushed: {error.strerror}") \
            from error
