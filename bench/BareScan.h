// The reference every parse is measured against: Xerces' own SAX2 scan with a handler that does
// nothing and the library's reader settings (nothing validated or fetched, expansions bounded).
#ifndef ORVAML_BENCH_BARE_SCAN_H
#define ORVAML_BENCH_BARE_SCAN_H

#include <memory>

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

} // namespace benchscan

#endif
