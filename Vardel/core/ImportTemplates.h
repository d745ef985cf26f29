#pragma once

#include "ImportContext.h"

// Imports both template download files of the current terminal folder: each
// good block is staged in the temporary template folder, then every staged
// file moves into the template store, asking before one replaces a stored
// file (the context's replace prompts; without them stored files are kept).
// The download files stay as they are.
void ImportTemplates(const ImportContext &context);

// One download file: 0 "GETTEPT0.kvq" (first templates), 1 "GETTEPT1.kvq".
void ImportTemplateFile(const ImportContext &context, int templateNumber);
