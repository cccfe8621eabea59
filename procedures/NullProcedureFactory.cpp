/*
 * Makes the null procedure and hands it this factory.
 */
#include "NullProcedureFactory.h"

#include "NullProcedure.h"

std::unique_ptr<IProcedure> NullProcedureFactory::Create() { return std::make_unique<NullProcedure>(this); }
