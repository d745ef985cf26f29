#pragma once

#include <QString>

// The folder's path ending in "/", as the programs join names to folders.
inline QString WithTrailingSeparator(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
