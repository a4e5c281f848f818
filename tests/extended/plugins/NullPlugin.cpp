// NullPlugin.cpp - a test plug-in library whose creator cannot make a plug-in.
#include "extended/CPlugin.h"

extern "C" CPlugin* pluginCreator() {
    return nullptr;
}
