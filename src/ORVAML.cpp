// The document root: header, parse entry points, the document writer.
#include "ORVAML.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <iterator>
#include <streambuf>

#include <boost/make_shared.hpp>

#include "ORVAMLOutput.h"
#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "platform/Platform.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "reading/SaxHandler.h"
#include "writing/OutputContext.h"

namespace LUMO {

namespace {

const char kDefaultCopyright[] = "Copyright (C) liborvaml contributors";
const char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

// A stream buffer that appends to a byte buffer; the output context of writeToString appends
// there too, so the written text is moved out at the end, never copied.
class StringSink : public std::streambuf {
public:
    ByteBuffer bytes;

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) bytes.push(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        bytes.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

// A stream buffer that hands its bytes on in blocks of about kBlock bytes (the output context
// of a block writer appends to `bytes` and flushes the stream past a block); a failed hand-over
// puts the stream in its bad state.
class BlockSink : public StringSink {
public:
    static constexpr std::size_t kBlock = 1 << 16;
    explicit BlockSink(std::function<bool(const char*, std::size_t)> handOver) : handOver(std::move(handOver)) {}

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        StringSink::xsputn(s, n);
        return bytes.size() < kBlock || drain() ? n : 0;
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        bool ok = bytes.empty() || handOver(bytes.data(), bytes.size());
        bytes.clear();
        return ok;
    }

    std::function<bool(const char*, std::size_t)> handOver;
};

void checkPlatform() {
    if (!platform::startedAtLoad()) detail::raise(detail::kPlatformStart, "the XML platform could not be started");
}

} // namespace

ORVAML::ORVAML() try
    : copyright(kDefaultCopyright), applicationName("LUMO"), applicationVersion("18.0"), toEncoding("windows-1252") {
    std::string fromFile = ORVAMLUtil::getDefaultEncoding();
    if (!fromFile.empty()) toEncoding = fromFile;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

ORVAML::ORVAML(const ORVAML& other) = default;

ORVAML& ORVAML::operator=(const ORVAML& other) = default;

ORVAML::ORVAML(ORVAML&& other) noexcept = default;

ORVAML& ORVAML::operator=(ORVAML&& other) noexcept = default;

ORVAML::~ORVAML() = default;

boost::shared_ptr<TextService_> ORVAML::addTextService(const std::string& name) try {
    boost::shared_ptr<TextService_> service = boost::make_shared<TextService_>(name);
    textServices.push_back(service);
    return service;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// ---- reading

// The in-memory encoding of a parse: the code's name, or for 238 the installation's default.
std::string ORVAML::encodingForParse(int encoding) {
    std::string name = ORVAMLUtil::encodingToStr(encoding);
    if (encoding == 238) {
        std::string fromFile = ORVAMLUtil::getDefaultEncoding();
        if (!fromFile.empty()) name = fromFile;
    }
    return name;
}

void ORVAML::parseFromString(const std::string& text, int encoding) try {
    checkPlatform();
    toEncoding = encodingForParse(encoding);
    SaxHandler handler(*this, detail::ReadOptions{toEncoding, lossless, parseProgress});
    handler.parse(text.data(), text.size());
    readSize = text.size();
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kParseOutOfMemory);
}

// The file is read as the parser goes rather than into one string first: the same bytes, without
// a second copy of the document in memory. Anything readable but a folder is read as a stream, so
// pipes and devices work too; a read error is reported as such, not as the truncated text it left.
void ORVAML::parseFromFile(const std::string& path, int encoding) try {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::openFile(path, "rb"), &std::fclose);
    if (!file) detail::raiseFile(detail::kFileRead, "cannot open the file ", path, errno);
    struct stat info;
    if (::fstat(::fileno(file.get()), &info) != 0)
        detail::raiseFile(detail::kFileRead, "cannot read the file ", path, errno);
    if (S_ISDIR(info.st_mode)) detail::raiseFile(detail::kFileRead, "cannot read the file ", path, EISDIR);
    int first = std::fgetc(file.get());
    if (first == EOF && std::ferror(file.get()))
        detail::raiseFile(detail::kFileRead, "cannot read the file ", path, errno);
    if (first == EOF) detail::raiseFile(detail::kFileRead, "the file ", path, " is empty", "the file is empty", 0);
    std::ungetc(first, file.get());
    checkPlatform();
    toEncoding = encodingForParse(encoding);
    SaxHandler handler(*this, detail::ReadOptions{toEncoding, lossless, parseProgress});
    try {
        handler.parse(file.get());
    } catch (CException& e) {
        if (!handler.readError()) {
            detail::ErrorAccess::setSource(e, path);
            throw;
        }
    }
    if (int err = handler.readError()) detail::raiseFile(detail::kFileRead, "cannot read the file ", path, err);
    readSize = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kParseOutOfMemory);
}

namespace detail {

ObjectPtr startRoot(ReadCtx& ctx, const Attrs& attrs, int) {
    ORVAML& d = ctx.doc;
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("applicationName")) d.setApplicationName(a.value());
        else if (a.is("applicationVersion")) d.setApplicationVersion(a.value());
        else if (a.is("copyright")) d.setCopyright(a.value());
        else if (a.is("createdBy")) d.setCreatedBy(a.value());
        else if (a.is("referenceTime")) d.setReferenceTime(a.value());
        else if (a.is("projectName")) d.setProjectName(a.value());
        else if (a.is("sessionId")) d.setSessionID(a.value());
        else if (a.is("sessionHost")) d.setSessionHost(a.value());
        else if (a.is("sessionUser")) d.setSessionUser(a.value());
        else if (a.is("sessionPassword")) d.setSessionPassword(a.value());
        else if (a.is("lang")) {
            eLang l = language(a.value());
            d.setLanguage(l);
            d.setLocale(l);
        } else if (a.is("locale")) d.setLocale(language(a.value()));
        else if (a.is("debug")) d.setDebug(boolNumber(a.value()));
        else if (a.is("sslEnabled")) d.setSSLEnabled(boolNumber(a.value()));
        else if (a.is("extracted")) d.setExtracted(boolNumber(a.value()));
        else if (a.is("sessionPort")) digitFirst(a.value(), [&](int n) { d.setSessionPort(n); }, l);
        else if (a.is("statusPort")) digitFirst(a.value(), [&](int n) { d.setStatusPort(n); }, l);
    }
    return ObjectPtr();
}

} // namespace detail

// ---- writing

void ORVAML::generateXML(std::ostream& out, void* context) const {
    ORVAMLUtil::printValue("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", out, context);
    out.put('\n');
    out.flush();
    XmlWriter w(out, context);
    // Lossless writing keeps what reading would not give back: an empty value of a field whose
    // default is not empty, a locale other than the language, a negative port.
    const bool l = w.lossless();
    w.start("orvaml");
    w.attr("xmlns:xsi", kSchemaInstance);
    w.attr("xsi:noNamespaceSchemaLocation", "orvaml.xsd");
    w.attr("copyright", copyright, l);
    w.attr("applicationName", applicationName, l);
    w.attr("applicationVersion", applicationVersion, l);
    w.attr("createdBy", createdBy);
    w.attr("projectName", projectName);
    w.attr("referenceTime", referenceTime);
    w.flag("debug", debug);
    w.flag("sslEnabled", SSLEnabled);
    w.word("lang", ORVAMLUtil::langToStr(language));
    if (l && locale != language) w.word("locale", ORVAMLUtil::langToStr(locale));
    w.attr("sessionId", sessionID);
    w.attr("sessionHost", sessionHost);
    w.numberIf(sessionPort >= 0 || (l && sessionPort != -1), "sessionPort", sessionPort);
    w.numberIf(statusPort >= 0 || (l && statusPort != -1), "statusPort", statusPort);
    w.attr("sessionUser", sessionUser);
    w.attr("sessionPassword", sessionPassword);
    w.flag("extracted", extracted);
    w.close();
    for (const auto& types : documentTypeContainers)
        if (types) types->toXML(w.stream(), w.context());
    for (const auto& service : textServices)
        if (service) service->toXML(w.stream(), w.context());
    if (textModel) textModel->toXML(w.stream(), w.context());
    if (textScore) textScore->toXML(w.stream(), w.context());
    w.end("orvaml");
}

void ORVAML::writeToString(std::string& out) const try {
    ORVAMLOutput context(toEncoding);
    context.setLossless(lossless);
    StringSink sink;
    sink.bytes.reserve(readSize + readSize / 16); // a text read back is written in one piece
    {
        std::ostream stream(&sink);
        context.impl().writeDirectly(stream, sink.bytes, std::size_t(-1));
        generateXML(stream, &context);
    }
    sink.bytes.take(out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kWriteOutOfMemory);
}

// Writes the document with `output` (an ORVAMLOutput) through a BlockSink over `handOver`; false
// when a hand-over failed.
bool ORVAML::writeInBlocks(void* output, const std::function<bool(const char*, std::size_t)>& handOver) const {
    ORVAMLOutput& context = *static_cast<ORVAMLOutput*>(output);
    context.setLossless(lossless);
    BlockSink sink(handOver);
    std::ostream stream(&sink);
    context.impl().writeDirectly(stream, sink.bytes, BlockSink::kBlock);
    generateXML(stream, &context);
    stream.flush();
    return stream.good();
}

void ORVAML::writeToFile(const std::string& path) const try {
    if (path.empty()) detail::raiseForPath(detail::kFileWrite, "the file name is empty", path);
    if (!platform::isValidUtf8(path.data(), path.size()) || path.find('\0') != std::string::npos)
        detail::raiseForPath(detail::kFileWrite, "the file name is not valid UTF-8", path);
    ORVAMLOutput context(toEncoding); // an encoding that cannot be converted fails before the file is made
    platform::AtomicFile file;
    std::string error;
    auto cannotWrite = [&](const std::string& why) {
        detail::raiseFile(detail::kFileWrite, "cannot write the file ", path, ": " + why, why, file.systemError());
    };
    if (!file.open(path, error)) cannotWrite(error);
    bool good = writeInBlocks(&context, [&file](const char* s, std::size_t n) { return file.write(s, n); });
    // The temporary file is removed when `file` goes out of scope uncommitted.
    if (!good) cannotWrite(file.lastError());
    if (!file.commit(error)) cannotWrite(error);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kWriteOutOfMemory);
}

void ORVAML::writeToStream(std::ostream& out) const try {
    // A stream throws only when its exception mask asks for it; either way the write failed.
    auto succeeds = [](auto&& write) {
        try {
            return static_cast<bool>(write());
        } catch (...) {
            return false;
        }
    };
    auto handOver = [&](const char* s, std::size_t n) {
        return succeeds([&]() -> std::ostream& { return out.write(s, static_cast<std::streamsize>(n)); });
    };
    ORVAMLOutput context(toEncoding);
    if (!out.good() || !writeInBlocks(&context, handOver) || !succeeds([&]() -> std::ostream& { return out.flush(); }))
        detail::raise(detail::kFileWrite, "cannot write to the stream");
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kWriteOutOfMemory);
}

} // namespace LUMO
