// The in-memory encoding: a document holds its strings in one encoding (UTF-8, windows-1252, ...)
// and always writes UTF-8. Builds a document in windows-1252, writes it to a string, reads the
// text back in both encodings, and shows what is refused.
//
//     encodings
#include <cstdio>
#include <iostream>
#include <string>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"

using namespace LUMO;

namespace {

// Bytes outside ASCII as \xNN, to show what a string holds.
std::string hex(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string firstForm(ORVAML& doc) {
    return static_cast<Term_&>(*doc.getTextModel()->lexGroups.at(0)->elements.at(0)).getForm();
}

} // namespace

int main() {
    try {
        ORVAML doc;
        doc.setToEncoding("windows-1252"); // the strings below are windows-1252 bytes
        boost::shared_ptr<TextModel_> model = boost::make_shared<TextModel_>();
        boost::shared_ptr<lexGroup_> group = boost::make_shared<lexGroup_>();
        boost::shared_ptr<Term_> term = boost::make_shared<Term_>();
        term->setID(1);
        term->setForm("caf\xE9"); // "café"
        group->elements.push_back(term);
        model->lexGroups.push_back(group);
        doc.setTextModel(model);

        std::string text;
        doc.writeToString(text); // always UTF-8: the é becomes two bytes
        std::string::size_type at = text.find("<tm ");
        std::cout << "written: " << hex(text.substr(at, text.find('\n', at) - at)) << "\n";

        // The code names the encoding the strings are held in, not the encoding of the text.
        const int codes[] = {ENCODING_UTF8, ENCODING_WINDOWS_1252};
        for (int code : codes) {
            ORVAML back;
            back.parseFromString(text, code);
            std::cout << "read with " << code << " (" << ORVAMLUtil::encodingToStr(code)
                      << "): " << hex(firstForm(back)) << ", held in " << back.getToEncoding() << "\n";
        }
        std::cout << "latin1 is code " << ORVAMLUtil::encodingFromStr("latin1") << ", code 300 is "
                  << ORVAMLUtil::encodingToStr(300) << "\n";

        // An encoding the library cannot convert from is refused when writing starts.
        doc.setToEncoding("no-such-encoding");
        try {
            doc.writeToString(text);
        } catch (const CException& e) {
            if (e.getErrorCode() == ERROR_OUTPUT_CONTEXT)
                std::cout << "writing with no-such-encoding fails with " << e.getErrorCode() << "\n";
        }
        // And when reading starts: code 300 has no name, so the reader cannot be set up.
        try {
            ORVAML other;
            other.parseFromString(text, 300);
        } catch (const CException& e) {
            if (e.getErrorCode() == ERROR_PARSE_XML)
                std::cout << "reading with code 300 fails with " << e.getErrorCode() << "\n";
        }
    } catch (const CException& e) {
        std::cerr << e.getFullMessage() << "\n";
        return 1;
    }
    return 0;
}
