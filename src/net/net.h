// News acquisition: downloads with their cache and offline
// copies, RSS feeds, palettes and the network check window.
#pragma once

#include "net/content_buffer.h"
#include "net/content_cache.h"
#include "net/download_task.h"
#include "net/feed_listener.h"
#include "net/feed_loader.h"
#include "net/feed_manager.h"
#include "net/feed_parser.h"
#include "net/file_reader.h"
#include "net/file_writer.h"
#include "net/kuler.h"
#include "net/network_enabler.h"
