// The references every parse is measured against: expat's and Xerces' own scans with handlers
// that do nothing and the library's reader settings (nothing validated or fetched, expansions
// bounded).
#ifndef ORVAML_BENCH_BARE_SCAN_H
#define ORVAML_BENCH_BARE_SCAN_H

#include <cstdio>
#include <memory>

#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace benchscan {

// Scans `input`; the XML platform must be initialised.
inline void bareScan(const xercesc::InputSource& input) {
    xercesc::DefaultHandler handler;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(10000);
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    reader->parse(input);
}

// Scans the file at `path` with expat in blocks of 64 KiB, as the library reads a file; false
// when it cannot be read or is not well-formed.
inline bool bareExpatScan(const char* path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) return false;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, '\x01'), &XML_ParserFree);
    XML_SetElementHandler(parser.get(), [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    for (;;) {
        const int block = 1 << 16;
        void* buffer = XML_GetBuffer(parser.get(), block);
        if (!buffer) return false;
        std::size_t n = std::fread(buffer, 1, block, file.get());
        if (XML_ParseBuffer(parser.get(), static_cast<int>(n), n == 0) != XML_STATUS_OK) return false;
        if (n == 0) return true;
    }
}

} // namespace benchscan

#endif
