#pragma once

/// Whether a search dialog shows its search panel: pgSingle, the user only picks from the whole
/// result; pgWordSearch, the panel is shown.
enum pgStyle { pgSingle, pgWordSearch };
