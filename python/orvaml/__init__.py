"""The ORVAML document object model: read, inspect, change, merge and write documents.

Strings are str (a byte that is not UTF-8 comes out as a lone surrogate, surrogateescape) and
go back unchanged; lists are live views of the document; failures raise orvaml.Error or one of
its subclasses.
"""
import builtins
import collections.abc
import copy as _copy_module
import errno as _errno

from ._orvaml import *  # noqa: F401,F403  (the classes and functions of the compiled module)
from . import _orvaml

__version__ = _orvaml.__version__


# Plain Python functions, so that they pickle by name (a pool's map(orvaml.parse_file, paths)).
def parse_string(text, encoding=ENCODING_UTF8, lossless=False):  # noqa: F405
    return _orvaml.parse_string(text, encoding, lossless)


def parse_file(path, encoding=ENCODING_UTF8, lossless=False):  # noqa: F405
    return _orvaml.parse_file(path, encoding, lossless)


parse_string.__doc__ = _orvaml.parse_string.__doc__.split("\n", 2)[-1].strip()
parse_file.__doc__ = _orvaml.parse_file.__doc__.split("\n", 2)[-1].strip()


class Error(Exception):
    """A failure of the library.

    code: the failure code (101 to 110); message: the library's message; file and line: the
    library's own place that raised it; reason: the cause alone (for a parse, the parser's own
    message); lineno and column: the 1-based place in the document, 0 when there is none;
    position: (lineno, column); filename: the path given to parse_file or write_file, None for a
    string. str(error) is the full message.
    """

    code: int = 0
    message: str = ""
    file: str = ""
    line: int = 0
    reason: str = ""
    lineno: int = 0
    column: int = 0
    filename = None

    @property
    def position(self):
        """(lineno, column), as lxml's XMLSyntaxError has it; (0, 0) when there is none."""
        return (self.lineno, self.column)

    def __str__(self):
        return BaseException.__str__(self)

    def __reduce__(self):
        # An error raised in a worker process reaches its caller whole.
        fields = dict(self.__dict__)
        if isinstance(self, OSError):
            fields.update(errno=self.errno, strerror=self.strerror)
        return (_make_error, (type(self), self.args, fields))


class ParseError(Error):
    """The document cannot be read: not well-formed or refused by the parser (101, 102), nested
    too deep (108), or its DTD would make too much work (110)."""


class FileError(Error, OSError):
    """A file cannot be read (105) or written (107); errno and strerror say why, filename is the
    path as given. A missing file raises orvaml.FileNotFoundError, caught by
    ``except FileNotFoundError``; a refused access orvaml.PermissionError, and so on."""


class MemoryError(Error, builtins.MemoryError):  # noqa: A001 (the orvaml error of that family)
    """Memory ran out in the library (109); also a builtins.MemoryError."""


# One class per errno family, so that the usual except clauses catch the library's file errors.
class FileNotFoundError(FileError, builtins.FileNotFoundError):  # noqa: A001
    """The file or a folder of its path does not exist (105, 107)."""


class PermissionError(FileError, builtins.PermissionError):  # noqa: A001
    """The file may not be read or written (105, 107)."""


class IsADirectoryError(FileError, builtins.IsADirectoryError):  # noqa: A001
    """The path names a folder (105, 107)."""


class NotADirectoryError(FileError, builtins.NotADirectoryError):  # noqa: A001
    """A part of the path is not a folder (105, 107)."""


_FILE_ERRORS = {
    _errno.ENOENT: FileNotFoundError,
    _errno.EACCES: PermissionError,
    _errno.EPERM: PermissionError,
    _errno.EISDIR: IsADirectoryError,
    _errno.ENOTDIR: NotADirectoryError,
}
_PARSE_CODES = {101, 102, 108, 110}
_FILE_CODES = {105, 107}


def _make_error(cls, args, fields):
    error = cls(*args)
    for name, value in fields.items():
        setattr(error, name, value)
    return error


def _error_from(code, text, message, file, line, reason="", lineno=0, column=0, filename=None, errno=0):
    """The error of a failure record of the library (called by the compiled module)."""
    if code in _PARSE_CODES:
        cls = ParseError
    elif code in _FILE_CODES:
        cls = _FILE_ERRORS.get(errno, FileError)
    elif code == 109:
        cls = MemoryError
    else:
        cls = Error
    error = cls(text)
    error.code, error.message, error.file, error.line = code, message, file, line
    error.reason, error.lineno, error.column, error.filename = reason, lineno, column, filename
    if issubclass(cls, OSError):
        error.errno = errno or None
        error.strerror = reason or None
    return error


# The views of lists of objects; with IntList and StringList, every view, each a full mutable
# sequence.
_OBJECT_VIEWS = (GroupElementList, RuleList, TypeList, TypeContainerList, LexGroupList,  # noqa: F405
                 DefGroupList, DefList, CategoryList, DescriptorContainerList, ParameterList,  # noqa: F405
                 ParameterContainerList, ReportList, TextServiceList, LocalRefList, MatchList,  # noqa: F405
                 SegmentList, IndexedDocumentList, FileList)  # noqa: F405
for _view in _OBJECT_VIEWS + (IntList, StringList):  # noqa: F405
    collections.abc.MutableSequence.register(_view)
del _view


def _typed_properties(cls):
    """Puts each property's type, as its getter declares it, at the head of its help."""
    for name, member in list(vars(cls).items()):
        # Exact properties only: the class-level ones of the enumerations stay as pybind11 made them.
        if type(member) is not property or name.startswith("_") or member.fget is None:
            continue
        signature = (member.fget.__doc__ or "").split("\n", 1)[0]
        returned = signature.rpartition(" -> ")[2].replace("orvaml._orvaml.", "").strip()
        if returned and returned != "object" and " -> " in signature:
            typed = property(member.fget, member.fset, member.fdel, f"{returned}: {member.__doc__ or ''}")
            delattr(cls, name)
            setattr(cls, name, typed)


for _cls in vars(_orvaml).values():
    if isinstance(_cls, type):
        _cls.__module__ = __name__    # help() and pickle name them orvaml.X, where users find them
        _typed_properties(_cls)
del _cls


def _object_copy(self):
    """A detached copy with the same fields, sharing the objects this one refers to."""
    return self._copy_fields()


def _object_deepcopy(self, memo):
    """A detached copy of the object and of every object it refers to (each copied once)."""
    new = self._copy_fields()
    memo[id(self)] = new
    for name in _object_properties(type(self)):
        value = getattr(new, name)
        if isinstance(value, Object):  # noqa: F405
            setattr(new, name, _copy_module.deepcopy(value, memo))
        elif isinstance(value, _OBJECT_VIEWS):
            setattr(new, name, [_copy_module.deepcopy(e, memo) for e in value])
    return new


def _object_properties(cls):
    """The names of the writable properties of a class, its bases' included."""
    return [name for klass in cls.__mro__ for name, member in vars(klass).items()
            if isinstance(member, property) and member.fset is not None]

Object.__copy__ = _object_copy  # noqa: F405
Object.__deepcopy__ = _object_deepcopy  # noqa: F405


# What `from orvaml import *` gives: the classes, functions and constants, but not the errors
# named like built-in ones, which would stop `except FileNotFoundError` from catching the
# built-in error of open(); they are orvaml.FileNotFoundError and so on.
__all__ = sorted(name for name, value in globals().items()
                 if not name.startswith("_") and not hasattr(builtins, name) and not isinstance(value, type(builtins)))
