// The readers of the format's elements, one per element kind, each defined with its family.
#ifndef ORVAML_READING_ELEMENTS_H
#define ORVAML_READING_ELEMENTS_H

#include "reading/ReadContext.h"

namespace LUMO {
namespace detail {

typedef boost::shared_ptr<Object_> ObjectPtr;

// document root (src/ORVAML.cpp)
ObjectPtr startRoot(ReadCtx& ctx, const Attrs& attrs, int variant);
// text model (src/model)
ObjectPtr startTextModel(ReadCtx& ctx, const Attrs& attrs, int variant);
// services (src/services)
ObjectPtr startTextService(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startReport(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startVal(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startParameters(ReadCtx& ctx, const Attrs& attrs, int variant); // 0 "parameters", 1 "view"
ObjectPtr startParam(ReadCtx& ctx, const Attrs& attrs, int variant);
// lexicon (src/lexicon)
ObjectPtr startTypes(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startType(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startTerm(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startConcept(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDefGroup(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDef(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startLexGroup(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startCluster(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startConceptVector(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startTermVector(ReadCtx& ctx, const Attrs& attrs, int variant);
// categories (src/categories)
ObjectPtr startCategory(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDescriptors(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDescriptor(ReadCtx& ctx, const Attrs& attrs, int variant); // 0 td, 1 cd, 2 yd, 3 ld, 4 sd
// index (src/index)
ObjectPtr startTextScore(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startIndex(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startFile(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDoc(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startDocText(ReadCtx& ctx, const Attrs& attrs, int variant); // 0 text, 1 translation
ObjectPtr startSeg(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startMatch(ReadCtx& ctx, const Attrs& attrs, int variant);
ObjectPtr startLocalRef(ReadCtx& ctx, const Attrs& attrs, int variant); // 0 t, 1 c, 2 y, 3 r, 4 doc

} // namespace detail
} // namespace LUMO

#endif
