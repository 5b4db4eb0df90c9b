/*
 * Holds one fixed table of declared keys for each kind of data file, and answers the table or a
 * heading for a kind. Each table is a function-local static vector, filled from its initializer
 * list on the first call and kept for the rest of the run, so the reference that declared hands
 * out stays valid and later calls build nothing. declared picks a table with a switch on the kind,
 * while title picks a heading from an array indexed by the kind's value, so both must agree on
 * what each Kind value means. A row holds six values: the key, the readers named for it, its unit
 * or form, its range, a DataKeys status, and a condition that only four rows fill.
 */
#include "core/DataKeys.h"

// The declared keys of every kind of data file. data/KEYS.md lists the same
// rows, and a test keeps the two equal: change both together.

namespace CFG {

namespace {

// Keys of the main configuration, the table declared falls back to for any kind its switch does
// not name. Only two rows here are NEEDED, ALL_ITEMS and TEXT_SCALE; every other row is READ, and
// no row here carries a condition.
const std::vector<DataKeys::Key>& mainKeys()
{
    // Built once, on the first call; since C++11 that first initialisation is thread-safe, so
    // concurrent first callers still see a single vector. Some range texts also give the value
    // used when the key is absent or out of bounds, as MIN_Z and MAX_Z do with 1 and 50000,
    // HUD_TEXT_HEIGHT with 4.2, and ITEM_CHOSEN_MARK in the menus table with " NOW". A range that
    // names another key, such as "a kind of ALL_ITEMS" or "a rule of STORY_SPG", ties this row to
    // that key's value. The rows keep the order written here, and that is the order a caller
    // walking the vector sees.
    static const std::vector<DataKeys::Key> l_keys = {
        {"CONFIG_DIR", "KWEP::Config, KWEP::GameClient", "folder, ending in /", "any", DataKeys::READ, ""},
        {"MIN_Z", "KWEP::Config", "world units", "above 0; 1 and 50000 when missing or not above 0",
         DataKeys::READ, ""},
        {"MAX_Z", "KWEP::Config", "world units", "above 0; 1 and 50000 when missing or not above 0",
         DataKeys::READ, ""},
        {"MENU_BACKGROUND", "KWEP::Config, KWEP::GameClient", "colour 0xRRGGBBAA", "0 to 0xFFFFFFFF",
         DataKeys::READ, ""},
        {"INFO_PADLEN", "KWEP::Config (--help)", "letters", "0 and above", DataKeys::READ, ""},
        {"INFO_DEFSTR", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"HELP_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"OPTFILE_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"MENU_INPUT_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"GAME_INPUT_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"AUTOPAUSE_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"SENSITIVITY_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"MUSIC_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"SFXS_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"WSIZE_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"FULLSCREEN_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"FOV_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"REVY_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"VSYNC_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"FPS_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"DEBUG_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"TILT_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"SMOOTH_FLAGSTR_INFO", "KWEP::Config (--help)", "text", "any", DataKeys::READ, ""},
        {"MENUS_CONFIG_FILE", "KWEP::GameClient", "file", "a menus file", DataKeys::READ, ""},
        {"ALL_ITEMS", "KWEP::World, KWEP::GameClient", "records ITEM: name kind file", "one record or more",
         DataKeys::NEEDED, ""},
        {"LETTER_CM_CFG", "KWEP::World", "file", "an item file", DataKeys::READ, ""},
        {"LEVEL_FILE", "KWEP::GameClient", "file", "a level file", DataKeys::READ, ""},
        {"VIEW_HEIGHT_SCISSOR_PERCENT", "KWEP::World", "percent of the window height", "0 to 100", DataKeys::READ,
         ""},
        {"PAUSE_MAX_Z", "KWEP::World", "world units", "above 0", DataKeys::READ, ""},
        {"MAP_WIDTH_PERCENT", "KWEP::World", "percent of the window", "0 to 100", DataKeys::READ, ""},
        {"MAP_HEIGHT_PERCENT", "KWEP::World", "percent of the window", "0 to 100", DataKeys::READ, ""},
        {"MAP_GAP_PERCENT", "KWEP::World", "percent of the window", "0 to 100", DataKeys::READ, ""},
        {"MAP_MIN_Z", "KWEP::World", "world units", "above 0", DataKeys::READ, ""},
        {"MAP_MAX_Z", "KWEP::World", "world units", "above 0", DataKeys::READ, ""},
        {"TEXT_SPACING", "KWEP::World, KWEP::GameStuff", "world units x,y", "any", DataKeys::READ, ""},
        {"TEXT_SCALE", "KWEP::World", "scale x,y,z", "above 0", DataKeys::NEEDED, ""},
        {"TEXT_OFFSET", "KWEP::World", "world units x,y,z", "any", DataKeys::READ, ""},
        {"TEXT_SECS_LIMIT", "KWEP::World", "seconds", "0 and above", DataKeys::READ, ""},
        {"TEXT_SCALE_MOVE", "KWEP::World", "fraction of the size per frame", "0 to 1", DataKeys::READ, ""},
        {"ZOOM_TRACKER_MIN", "KWEP::CarrotCamera", "zoom", "1 and above", DataKeys::READ, ""},
        {"ZOOM_TRACKER_DIV_M", "KWEP::CarrotCamera", "factor", "any", DataKeys::READ, ""},
        {"ZOOM_TRACKER_DIV_C", "KWEP::CarrotCamera", "factor", "any", DataKeys::READ, ""},
        {"ZOOM_TRACKER_MULT_M", "KWEP::CarrotCamera", "factor", "any", DataKeys::READ, ""},
        {"ZOOM_TRACKER_MULT_C", "KWEP::CarrotCamera", "factor", "any", DataKeys::READ, ""},
        {"CAMERA_XYZ", "KWEP::GameClient", "world units x,y,z", "any", DataKeys::READ, ""},
        {"CAMERA_FACE", "KWEP::GameClient", "direction x,y,z", "not 0,0,0", DataKeys::READ, ""},
        {"CAMERA_UP", "KWEP::GameClient", "direction x,y,z", "not 0,0,0", DataKeys::READ, ""},
        {"MAP_ON", "KWEP::GameClient", "YES or NO", "YES shows the map", DataKeys::READ, ""},
        {"MAP_ITEM1", "KWEP::GameClient", "item kind", "a kind of ALL_ITEMS", DataKeys::READ, ""},
        {"MAP_ITEM2", "KWEP::GameClient", "item kind", "a kind of ALL_ITEMS", DataKeys::READ, ""},
        {"MAP_CAMERA_XYZ", "KWEP::GameClient", "world units x,y,z", "any", DataKeys::READ, ""},
        {"SNOWMAN_ITEM", "KWEP::GameStuff", "item name", "a BOSS item of ALL_ITEMS", DataKeys::READ, ""},
        {"SNOWMAN_MIN_X", "KWEP::GameStuff", "world units", "any; MIN_X below MAX_X", DataKeys::READ, ""},
        {"SNOWMAN_MAX_X", "KWEP::GameStuff", "world units", "any; MIN_X below MAX_X", DataKeys::READ, ""},
        {"SNOWMAN_XRANGE", "KWEP::GameStuff", "world units", "any; MIN_X below MAX_X", DataKeys::READ, ""},
        {"SNOWMAN_XCHG_PER_LEVEL", "KWEP::GameStuff", "world units", "any; MIN_X below MAX_X", DataKeys::READ, ""},
        {"SNOWMAN_Y", "KWEP::GameStuff", "world units", "any; MIN_X below MAX_X", DataKeys::READ, ""},
        {"SNOWMAN_THROW_DELAY_MAX", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"SNOWMAN_THROW_DELAY_DEC", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"SNOWMAN_THROW_DELAY_MIN", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"SNOWMAN_FALL_END_DELAY", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"SNOWMAN_BANG_END_DELAY", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"SHOW_BONUS_TIMER", "KWEP::Snowman", "milliseconds", "0 and above", DataKeys::READ, ""},
        {"BONUS_POS", "KWEP::Snowman", "world units x,y", "any", DataKeys::READ, ""},
        {"BONUS_PREFIX", "KWEP::Snowman", "text", "any", DataKeys::READ, ""},
        {"BONUS_YVEL", "KWEP::Snowman", "world units per second", "any", DataKeys::READ, ""},
        {"SNOWMAN_ROCK_ITEM_NAME", "KWEP::GameStuff", "item name", "a ROCK item of ALL_ITEMS", DataKeys::READ, ""},
        {"ROCK_Y_ADJUST", "KWEP::GameStuff", "world units", "any", DataKeys::READ, ""},
        {"THROW_DIST_ADJUST", "KWEP::GameStuff", "world units", "any", DataKeys::READ, ""},
        {"THROW_HEIGHT_ADJUST", "KWEP::GameStuff", "world units", "any", DataKeys::READ, ""},
        {"ROCK_X_VEL", "KWEP::GameStuff", "world units per second", "above 0", DataKeys::READ, ""},
        {"ROCK_SPIN", "KWEP::GameStuff", "radians per second", "any", DataKeys::READ, ""},
        {"HIT_END_DELAY", "KWEP::Meteor", "milliseconds", "above SNOWMAN_BANG_END_DELAY", DataKeys::READ, ""},
        {"LOST_GAME_RULE", "KWEP::Meteor", "phrase rule", "a rule of STORY_SPG", DataKeys::READ, ""},
        {"CARROT_TAKE_AFTER_XPOS", "KWEP::CarrotGroundCollision", "world units", "any", DataKeys::READ, ""},
        {"CARROT_HEALTH", "KWEP::Carrot", "impulse", "above 0", DataKeys::READ, ""},
        {"SNOWMAN_IMPULSE_LIMIT_BASE", "KWEP::CarrotSnowmanCollision", "impulse",
         "above 0; one per body of the snowman", DataKeys::READ, ""},
        {"SNOWMAN_IMPULSE_LIMIT_MIDDLE", "KWEP::CarrotSnowmanCollision", "impulse",
         "above 0; one per body of the snowman", DataKeys::READ, ""},
        {"SNOWMAN_IMPULSE_LIMIT_HEAD", "KWEP::CarrotSnowmanCollision", "impulse",
         "above 0; one per body of the snowman", DataKeys::READ, ""},
        {"CARROT_BANG_RULE", "KWEP::GameStuff", "phrase rule", "a rule of STORY_SPG", DataKeys::READ, ""},
        {"CARROT_DEFAULT_BANG_TEXT", "KWEP::GameStuff", "text", "any", DataKeys::READ, ""},
        {"CARROT_BANG_ITEM_NAME", "KWEP::GameStuff", "item name", "an item of ALL_ITEMS", DataKeys::READ, ""},
        {"SNOWMAN_BALL_ITEM_NAME", "KWEP::GameStuff", "item name", "an item of ALL_ITEMS", DataKeys::READ, ""},
        {"CARROT_TO_BANG_VELO_MULT", "KWEP::GameStuff", "factor", "any", DataKeys::READ, ""},
        {"CARROT_TO_BANG_SPIN_MULT", "KWEP::GameStuff", "factor", "any", DataKeys::READ, ""},
        {"CARROT_BANG_ADJUST_YVEL", "KWEP::GameStuff", "world units per second", "any", DataKeys::READ, ""},
        {"BALL_VEL_RANGE", "KWEP::GameStuff", "world units per second", "any", DataKeys::READ, ""},
        {"SCORE_YVEL_MIN", "KWEP::GameStuff", "world units per second", "any", DataKeys::READ, ""},
        {"SCORE_YVEL_MAX", "KWEP::GameStuff", "world units per second", "any", DataKeys::READ, ""},
        {"SCORE_XVEL_LIMIT", "KWEP::GameStuff", "world units per second", "any", DataKeys::READ, ""},
        {"NUM_BALLS_BASE", "KWEP::GameStuff", "count", "0 to 50; one per body of the snowman", DataKeys::READ, ""},
        {"NUM_BALLS_MIDDLE", "KWEP::GameStuff", "count", "0 to 50; one per body of the snowman", DataKeys::READ,
         ""},
        {"NUM_BALLS_HEAD", "KWEP::GameStuff", "count", "0 to 50; one per body of the snowman", DataKeys::READ, ""},
        {"SCORE_SPIN_RANGE", "KWEP::GameStuff", "radians per second", "any", DataKeys::READ, ""},
        {"BANG_SCALE_MOVE", "KWEP::ExploPiece", "fraction of the size per frame", "0 to 1", DataKeys::READ, ""},
        {"BANG_SCALE_LIMIT", "KWEP::ExploPiece", "scale", "0 to 1", DataKeys::READ, ""},
        {"BANG_SECS_LIMIT", "KWEP::ExploPiece", "seconds", "0 and above", DataKeys::READ, ""},
        {"BALL_SCALE_MOVE", "KWEP::SnowBall", "fraction of the size per frame", "0 to 1", DataKeys::READ, ""},
        {"BALL_SCALE_LIMIT", "KWEP::SnowBall", "scale", "0 to 1", DataKeys::READ, ""},
        {"BALL_SECS_MIN", "KWEP::SnowBall", "seconds", "0 and above; MIN not above MAX", DataKeys::READ, ""},
        {"BALL_SECS_MAX", "KWEP::SnowBall", "seconds", "0 and above; MIN not above MAX", DataKeys::READ, ""},
        {"HUD_TEXT_HEIGHT", "KWEP::glHUD", "percent of the window height", "above 0; 4.2 when missing",
         DataKeys::READ, ""},
        {"SCORE_POS", "KWEP::glHUD", "percent of the window x,y", "0 to 100", DataKeys::READ, ""},
        {"TIMER_POS", "KWEP::glHUD", "percent of the window x,y", "0 to 100", DataKeys::READ, ""},
        {"SCORE_NUM_DIGITS", "KWEP::glHUD", "digits", "1 and above", DataKeys::READ, ""},
        {"TIMER_NUM_DIGITS", "KWEP::glHUD", "digits", "1 and above", DataKeys::READ, ""},
        {"SOUNDS_CONFIG_FILE", "KWEP::GameClient, KWEP::SoundPreloader", "file", "a sounds file", DataKeys::READ,
         ""},
        {"MODELS_DIR", "KWEP::GameClient", "folder, no final /", "any", DataKeys::READ, ""},
        {"FONT", "KWEP::GameClient", "name", "a font model in MODELS_DIR", DataKeys::READ, ""},
        {"FONT_YADJ_FILE", "KWEP::GameClient", "file", "a letter offsets file", DataKeys::READ, ""},
        {"SPLASH_SCREEN", "KWEP::GameClient", "file", "a 24-bit TGA", DataKeys::READ, ""},
        {"SCORE_FILE", "KWEP::GameClient", "file", "any", DataKeys::READ, ""},
        {"GAME_BACKGROUND", "KWEP::GameClient", "colour 0xRRGGBBAA", "0 to 0xFFFFFFFF", DataKeys::READ, ""},
        {"NUM_LEVELS", "KWEP::GameClient", "level number", "0 and above", DataKeys::READ, ""},
        {"WON_SCORE_BONUS", "KWEP::GameClient", "points per level", "0 and above", DataKeys::READ, ""},
        {"KILL_TEXT", "KWEP::GameClient", "text", "any", DataKeys::READ, ""},
        {"KILL_TEXT_POS", "KWEP::GameClient", "world units x,y,z", "any", DataKeys::READ, ""},
        {"STORY_PAGE_XYZ", "KWEP::GameClient", "world units x,y,z", "any", DataKeys::READ, ""},
        {"STORY_SPG", "KWEP::GameClient", "file", "a phrase file", DataKeys::READ, ""},
        {"STORY_START_RULE", "KWEP::GameClient", "phrase rule", "a rule of STORY_SPG", DataKeys::READ, ""},
        {"WON_GAME_RULE", "KWEP::GameClient", "phrase rule", "a rule of STORY_SPG", DataKeys::READ, ""},
        {"GO_ON_RULE", "KWEP::GameClient", "phrase rule", "a rule of STORY_SPG", DataKeys::READ, ""},
        {"STORY_PAGE_MISSING", "KWEP::GameClient", "text", "any", DataKeys::READ, ""},
        {"END_GAME_TEXT", "KWEP::GameClient", "text", "any", DataKeys::READ, ""},
        {"STORY_PAGE_COLS", "KWEP::GameClient", "letters", "1 and above", DataKeys::READ, ""},
        {"END_SCORE_FORMAT", "KWEP::GameClient", "text with [HIGH] and [SCORE]", "any", DataKeys::READ, ""},
    };
    // Answers the static vector by reference, so no rows are copied. The vector lives until static
    // destruction at exit, so a caller may keep the reference for the whole run.
    return l_keys;
}

// Keys of an item file. A part in angle brackets marks where a name from one of the file's lists
// goes. Reading <SHAPE> as each name in SHAPE_LIST and <BODY> as each name in BODY_LIST, one row
// here stands for a whole family of keys.
const std::vector<DataKeys::Key>& itemKeys()
{
    // Only four rows in all these tables fill the last field, and all four are here:
    // <SHAPE>_NUM_POLYS, <SHAPE>_NUM_LINES, <SHAPE>_RADIUS and <PART>_PART_RADIUS. Each is NEEDED,
    // with a condition of the form KEY=VALUE that matches the "for a POLYGON", "for a LINE" or
    // "for a CIRCLE" wording of its range. For a shape WHEEL in SHAPE_LIST, the rows then describe
    // WHEEL_TYPE and WHEEL_RADIUS, and the radius row is tied to the condition WHEEL_TYPE=CIRCLE.
    // POLY_<SHAPE><N> and LINE_<SHAPE><N> add a number after the shape name, one key per polygon
    // or line up to the matching _NUM_ count, whose range is 1 to 4096. <BODY>_MASS and
    // <BODY>_MOMENT are NEEDED with no condition; their ranges allow -1 for a static body or one
    // that never turns.
    static const std::vector<DataKeys::Key> l_keys = {
        {"BODY_LIST", "Physics::BlueprintReader", "names", "words", DataKeys::READ, ""},
        {"<BODY>_MASS", "Physics::BlueprintReader", "mass", "above 0, or -1 for a static body", DataKeys::NEEDED,
         ""},
        {"<BODY>_MOMENT", "Physics::BlueprintReader", "moment of inertia",
         "above 0, or -1 for one that never turns", DataKeys::NEEDED, ""},
        {"<BODY>_BODY_OFFSET", "Physics::BlueprintReader", "world units x,y", "any", DataKeys::READ, ""},
        {"JOINT_LIST", "Physics::BlueprintReader",
         "records PIN:a:b:x,y:x,y, GEAR:a:b:phase:ratio, RLIMIT:a:b:min:max, DAMPED:a:b:spring",
         "bodies of BODY_LIST", DataKeys::READ, ""},
        {"<SPRING>_OFFSETA", "Physics::BlueprintReader", "world units x,y", "any", DataKeys::READ, ""},
        {"<SPRING>_OFFSETB", "Physics::BlueprintReader", "world units x,y", "any", DataKeys::READ, ""},
        {"<SPRING>_RESTLEN", "Physics::BlueprintReader", "world units", "any", DataKeys::READ, ""},
        {"<SPRING>_K_FORCE", "Physics::BlueprintReader", "force per unit", "0 and above", DataKeys::READ, ""},
        {"<SPRING>_DAMPING", "Physics::BlueprintReader", "force per unit", "0 and above", DataKeys::READ, ""},
        {"<SPRING>_F_CLAMP", "Physics::BlueprintReader", "force", "any", DataKeys::READ, ""},
        {"SHAPE_LIST", "Physics::BlueprintReader", "names", "words", DataKeys::READ, ""},
        {"<SHAPE>_BODY_REF", "Physics::BlueprintReader", "body name", "a body of BODY_LIST", DataKeys::READ, ""},
        {"<SHAPE>_TYPE", "Physics::BlueprintReader", "POLYGON, LINE or CIRCLE", "one of those", DataKeys::READ,
         ""},
        {"<SHAPE>_IS_STATIC", "Physics::BlueprintReader", "YES or NO", "any", DataKeys::READ, ""},
        {"<SHAPE>_RELATIVE_POINTS", "Physics::BlueprintReader", "YES or NO", "any", DataKeys::READ, ""},
        {"<SHAPE>_GROUP", "Physics::BlueprintReader", "number", "0 to 4294967295", DataKeys::READ, ""},
        {"<SHAPE>_COLLISION_TYPE", "Physics::BlueprintReader", "number", "0 to 4294967295", DataKeys::READ, ""},
        {"<SHAPE>_LAYERS", "Physics::BlueprintReader", "bit mask, hexadecimal", "0 to 0xFFFFFFFF", DataKeys::READ,
         ""},
        {"<SHAPE>_OFFSET", "Physics::BlueprintReader", "world units x,y", "any", DataKeys::READ, ""},
        {"<SHAPE>_SURFACE", "Physics::BlueprintReader", "world units x,y", "any", DataKeys::READ, ""},
        {"<SHAPE>_ELASTIC", "Physics::BlueprintReader", "factor", "0 and above", DataKeys::READ, ""},
        {"<SHAPE>_FRICTION", "Physics::BlueprintReader", "factor", "0 and above", DataKeys::READ, ""},
        {"<SHAPE>_NUM_POLYS", "Physics::BlueprintReader", "count", "1 to 4096 for a POLYGON", DataKeys::NEEDED,
         "<SHAPE>_TYPE=POLYGON"},
        {"POLY_<SHAPE><N>", "Physics::BlueprintReader", "points x,y ...", "a convex polygon", DataKeys::READ, ""},
        {"<SHAPE>_NUM_LINES", "Physics::BlueprintReader", "count", "1 to 4096 for a LINE", DataKeys::NEEDED,
         "<SHAPE>_TYPE=LINE"},
        {"LINE_<SHAPE><N>", "Physics::BlueprintReader", "points x,y ...", "any", DataKeys::READ, ""},
        {"<SHAPE>_LINE_WIDTH", "Physics::BlueprintReader", "world units", "0 and above", DataKeys::READ, ""},
        {"<SHAPE>_RADIUS", "Physics::BlueprintReader", "world units", "above 0 for a CIRCLE", DataKeys::NEEDED,
         "<SHAPE>_TYPE=CIRCLE"},
        {"MODEL_PART_LIST", "Physics::ModelInfo", "names", "words; the second, for the item named, first",
         DataKeys::READ, ""},
        {"<ITEM>_MODEL_PART_LIST", "Physics::ModelInfo", "names", "words; the second, for the item named, first",
         DataKeys::READ, ""},
        {"<PART>_PART_PLANE", "Physics::ModelInfo", "XY or ZY", "one of those", DataKeys::READ, ""},
        {"<PART>_PART_OFFSET", "Physics::ModelInfo", "world units x,y,z", "any", DataKeys::READ, ""},
        {"<PART>_PART_TYPE", "Physics::ModelInfo", "LINE_LOOP, LINE_LIST or LINE_CIRCLE", "one of those",
         DataKeys::READ, ""},
        {"<PART>_PART_COLOR", "Physics::ModelInfo", "colour 0xRRGGBBAA", "0 to 0xFFFFFFFF", DataKeys::READ, ""},
        {"<PART>_PART_WIDTH", "Physics::ModelInfo", "pixels, hexadecimal; 0 fills", "0 and above", DataKeys::READ,
         ""},
        {"<PART>_PART_DEFCOORD", "Physics::ModelInfo", "world units", "any", DataKeys::READ, ""},
        {"<PART>_PART_LINE_LOOP", "Physics::ModelInfo", "points x,y ...", "any", DataKeys::READ, ""},
        {"<PART>_PART_LINE_LIST", "Physics::ModelInfo", "points x,y ...", "any", DataKeys::READ, ""},
        {"<PART>_PART_RELATIVE_POINTS", "Physics::ModelInfo", "YES or NO", "any", DataKeys::READ, ""},
        {"<PART>_PART_RADIUS", "Physics::ModelInfo", "world units", "above 0 for a LINE_CIRCLE", DataKeys::NEEDED,
         "<PART>_PART_TYPE=LINE_CIRCLE"},
        {"<PART>_PART_SEG_RATIO", "Physics::ModelInfo", "fraction of the circle", "0 to 1", DataKeys::READ, ""},
        {"<PART>_PART_NUM_SEGS", "Physics::ModelInfo", "count", "3 and above", DataKeys::READ, ""},
        {"PART_BODY_LIST", "KWEP::World", "records part:body", "parts of the part list, bodies of BODY_LIST",
         DataKeys::READ, ""},
    };
    return l_keys;
}

// Keys of a level file: three rows, all READ and with no condition.
const std::vector<DataKeys::Key>& levelKeys()
{
    // ITEMS and DECORATIONS share one record form, an item name, a position and an angle, and
    // their ranges say the angle is in degrees and the name must be one of ALL_ITEMS from the main
    // table.
    static const std::vector<DataKeys::Key> l_keys = {
        {"PHYSICS_FILE", "Physics::LevelFile", "file", "a physics file; the reader names it when missing",
         DataKeys::READ, ""},
        {"ITEMS", "Physics::LevelFile", "records ITEM: name x,y angle", "items of ALL_ITEMS; degrees",
         DataKeys::READ, ""},
        {"DECORATIONS", "Physics::LevelFile", "records ITEM: name x,y angle", "items of ALL_ITEMS; degrees",
         DataKeys::READ, ""},
    };
    return l_keys;
}

// Keys of a physics file, the file a level's PHYSICS_FILE names. Three rows, STATIC_HASH_DIM,
// STATIC_HASH_CNT and ELASTIC_ITERATIONS, are KEPT, and their reader text begins with "none:" and
// gives the reason no class reads them. They stay declared, so a physics file that still carries
// them keeps a listed meaning for them.
const std::vector<DataKeys::Key>& physicsKeys()
{
    // The three NEEDED rows here, TIME_STEPS, TIME_ADJUST and GRAB_MAX_FORCE, each say in their
    // range what a value of 0 does. For example, at TIME_STEPS 0 the world stands still.
    // ACTIVE_HASH_DIM and ACTIVE_HASH_CNT work as a pair: the range says a spatial hash is used
    // only when both are above 0, and otherwise the engine's own tree is. ITERATIONS gives 10 as
    // the value used outside its limits.
    static const std::vector<DataKeys::Key> l_keys = {
        {"STATIC_HASH_DIM", "none: one index serves static and moving shapes", "world units; count", "any",
         DataKeys::KEPT, ""},
        {"STATIC_HASH_CNT", "none: one index serves static and moving shapes", "world units; count", "any",
         DataKeys::KEPT, ""},
        {"ACTIVE_HASH_DIM", "Physics::ChipmunkWorld", "world units",
         "above 0 with a count above 0 for a spatial hash; else the engine's own tree", DataKeys::READ, ""},
        {"ACTIVE_HASH_CNT", "Physics::ChipmunkWorld", "count", "1 to the cell limit", DataKeys::READ, ""},
        {"ITERATIONS", "Physics::ChipmunkWorld", "count", "1 and above; 10 outside the limits", DataKeys::READ,
         ""},
        {"ELASTIC_ITERATIONS", "none: the engine has no such count", "count", "any", DataKeys::KEPT, ""},
        {"GRAVITY", "Physics::ChipmunkWorld", "world units per second squared x,y", "any", DataKeys::READ, ""},
        {"COLLISION_SLOP", "Physics::ChipmunkWorld", "world units", "0 and above", DataKeys::READ, ""},
        {"TIME_STEPS", "Physics::ChipmunkWorld", "sub-steps per sixtieth of a second",
         "above 0; at 0 the world stands still", DataKeys::NEEDED, ""},
        {"TIME_ADJUST", "Physics::ChipmunkWorld", "factor", "above 0; at 0 the world stands still",
         DataKeys::NEEDED, ""},
        {"TIME_FIXED_DELTA", "Physics::ChipmunkWorld", "seconds", "0 (real time) or above", DataKeys::READ, ""},
        {"GRAB_LAYERS", "Physics::ChipmunkWorld", "bit mask, hexadecimal", "0 to 0xFFFFFFFF", DataKeys::READ, ""},
        {"GRAB_GROUP", "Physics::ChipmunkWorld", "number, hexadecimal", "0 to 0xFFFFFFFF", DataKeys::READ, ""},
        {"GRAB_MAX_FORCE", "Physics::ChipmunkWorld", "force", "above 0; at 0 the hand moves nothing",
         DataKeys::NEEDED, ""},
        {"GRAB_OLD_VEL_WEIGHTING", "Physics::ChipmunkWorld", "factor", "0 to 1", DataKeys::READ, ""},
        {"GRAB_NEW_VEL_WEIGHTING", "Physics::ChipmunkWorld", "factor", "0 to 1", DataKeys::READ, ""},
    };
    return l_keys;
}

// Keys of the menus file, all read by KWEP::ClientMenus. Most label rows are NEEDED, because each
// one names a menu entry or a text-page control that the menus show.
const std::vector<DataKeys::Key>& menusKeys()
{
    // The <PAGE>_ rows stand for one family of keys per page name. Their range texts say that a
    // missing <PAGE>_TITLE_POS, <PAGE>_ITEM_POS or <PAGE>_SELECTED_MOVE takes the matching MENU_
    // position. The ITEM_CHOICES_ rows come in two forms: the on/off ones hold exactly two labels,
    // off then on, while the volume and field-of-view ones hold a comma-separated list of numbers
    // in the range given, for example 0 to 100 for a volume.
    static const std::vector<DataKeys::Key> l_keys = {
        {"MENU_FOV", "KWEP::ClientMenus", "degrees", "1 to 179", DataKeys::READ, ""},
        {"PAGE_BACK_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"TPAGE_SCROLL_UP_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"TPAGE_SCROLL_DN_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"TPAGE_FIRST_PAGE_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"TPAGE_LAST_PAGE_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"ITEM_CHOSEN_MARK", "KWEP::ClientMenus", "text", "any; \" NOW\" when missing", DataKeys::READ, ""},
        {"MENU_TITLE_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"MENU_ITEMS_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"MENU_TPAGE_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"MENU_SELECTED_ITEM_MOVE", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"PAGE_MAIN_NOTE_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"TPAGE_NOTE_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"PAGE_MAIN_NOTE_COLS", "KWEP::ClientMenus", "letters", "1 and above", DataKeys::READ, ""},
        {"TPAGE_NOTE_COLS", "KWEP::ClientMenus", "letters", "1 and above", DataKeys::READ, ""},
        {"MENU_SELECTED_ITEM_SPIN", "KWEP::ClientMenus", "YES or NO", "any", DataKeys::READ, ""},
        {"MENU_FIXED_ROW_YADJUST", "KWEP::ClientMenus", "world units", "any", DataKeys::READ, ""},
        {"MENU_NONSELECTED_YADJUST", "KWEP::ClientMenus", "world units", "any", DataKeys::READ, ""},
        {"MENU_ROW_HEIGHT", "KWEP::ClientMenus", "world units", "any", DataKeys::READ, ""},
        {"MENU_TOTAL_NUM_ROWS", "KWEP::ClientMenus", "rows", "1 and above", DataKeys::READ, ""},
        {"MENU_TEXT_PAGE_ROWS", "KWEP::ClientMenus", "rows", "1 and above", DataKeys::READ, ""},
        {"MENU_TEXT_PAGE_COLS", "KWEP::ClientMenus", "letters", "1 and above", DataKeys::READ, ""},
        {"<PAGE>_TITLE", "KWEP::ClientMenus", "label", "any", DataKeys::READ, ""},
        {"<PAGE>_TITLE_POS", "KWEP::ClientMenus", "world units x,y,z", "any; the MENU_ position when missing",
         DataKeys::READ, ""},
        {"<PAGE>_ITEM_POS", "KWEP::ClientMenus", "world units x,y,z", "any; the MENU_ position when missing",
         DataKeys::READ, ""},
        {"<PAGE>_SELECTED_MOVE", "KWEP::ClientMenus", "world units x,y,z", "any; the MENU_ position when missing",
         DataKeys::READ, ""},
        {"MAIN_HELP_FILE", "KWEP::ClientMenus", "file", "a text file", DataKeys::NEEDED, ""},
        {"MAIN_HELP_COLS", "KWEP::ClientMenus", "letters", "1 and above", DataKeys::READ, ""},
        {"MAIN_HELP_ROWS", "KWEP::ClientMenus", "rows", "1 and above", DataKeys::READ, ""},
        {"MAIN_HELP_TPAGE_POS", "KWEP::ClientMenus", "world units x,y,z", "any", DataKeys::READ, ""},
        {"PAGE_HELP_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_MAIN_PLAY_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_MAIN_RESUME_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_MAIN_CONFIGURE_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_MAIN_EXIT_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_MAIN_QUIT_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_CONFIG_GAME_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_CONFIG_SCREEN_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_CONFIG_SOUND_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_GAME_SMOOTH_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SCREEN_RES_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SCREEN_FULLSCREEN_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SCREEN_FOV_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SCREEN_VSYNC_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SOUND_ENABLE_SFX_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SOUND_ENABLE_MUSIC_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SOUND_MUSIC_VOL_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"PAGE_SOUND_SFX_VOL_ITEM", "KWEP::ClientMenus", "label", "a text", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_SMOOTH", "KWEP::ClientMenus", "labels off,on", "two texts", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_FULLSCREEN", "KWEP::ClientMenus", "labels off,on", "two texts", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_VSYNC", "KWEP::ClientMenus", "labels off,on", "two texts", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_ENABLE_SFX", "KWEP::ClientMenus", "labels off,on", "two texts", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_ENABLE_MUSIC", "KWEP::ClientMenus", "labels off,on", "two texts", DataKeys::NEEDED, ""},
        {"ITEM_CHOICES_MUSIC_VOL", "KWEP::ClientMenus", "percent, comma separated", "0 to 100", DataKeys::NEEDED,
         ""},
        {"ITEM_CHOICES_SFX_VOL", "KWEP::ClientMenus", "percent, comma separated", "0 to 100", DataKeys::NEEDED,
         ""},
        {"ITEM_CHOICES_FOV", "KWEP::ClientMenus", "degrees, comma separated", "1 to 179", DataKeys::NEEDED, ""},
    };
    return l_keys;
}

// Keys of the sounds file. SOUND_SOURCES is the only NEEDED row, and its range asks for one
// channel or more.
const std::vector<DataKeys::Key>& soundsKeys()
{
    // SOUND_DIR and SOUND_FILES name two readers each. GAME_EFFECTS records must carry all seven
    // fields the form lists, in that order: effect, sound, channel, volume %, pitch %, priority
    // and busy.
    static const std::vector<DataKeys::Key> l_keys = {
        {"SOUND_SOURCES", "KWEP::SoundManager", "channels NAME[:LOOPS], comma separated", "one or more",
         DataKeys::NEEDED, ""},
        {"SOUND_DIR", "KWEP::SoundManager, KWEP::SoundPreloader", "folder, ending in /", "any", DataKeys::READ,
         ""},
        {"SOUND_FILES", "KWEP::SoundManager, KWEP::SoundPreloader", "NAME:file, comma separated",
         "wav, ogg, mod, xm, s3m or it files", DataKeys::READ, ""},
        {"GAME_EFFECTS", "KWEP::SoundManager",
         "records SFX: effect, sound, channel, volume %, pitch %, priority, busy", "seven fields each",
         DataKeys::READ, ""},
    };
    return l_keys;
}

// Keys of an input profile. Three rows are KEPT: POWER_SELECT_WRAP_AROUND, POWER_CONFIG_FILE and
// BUS_CONFIG_FILE. Unlike the KEPT rows of the physics table, each of these still names
// KWEP::GameClient::InputConfig as its reader.
const std::vector<DataKeys::Key>& inputProfileKeys()
{
    // The three _INPUT_FILE rows and OTHER_INPUT_FILES point at further .sic profiles, so one
    // profile can lead to others. HELP_OPENS_ON and the two _NOTE rows are read by
    // KWEP::GameClient and passed on to KWEP::ClientMenus, as their reader text says.
    static const std::vector<DataKeys::Key> l_keys = {
        {"MOUSE_ON", "KWEP::GameClient::InputConfig", "YES or NO", "YES shows the pointer", DataKeys::READ, ""},
        {"MENUS_USE_KEYS", "KWEP::GameClient::InputConfig", "YES or NO", "any", DataKeys::READ, ""},
        {"MENUS_WRAP_AROUND", "KWEP::GameClient::InputConfig", "YES or NO", "any", DataKeys::READ, ""},
        {"POWER_SELECT_WRAP_AROUND", "KWEP::GameClient::InputConfig", "YES or NO", "any", DataKeys::KEPT, ""},
        {"POWER_CONFIG_FILE", "KWEP::GameClient::InputConfig", "file", "any", DataKeys::KEPT, ""},
        {"BUS_CONFIG_FILE", "KWEP::GameClient::InputConfig", "file", "any", DataKeys::KEPT, ""},
        {"MENU_INPUT_FILE", "KWEP::GameClient", "file", "a .sic profile", DataKeys::READ, ""},
        {"TPAGE_INPUT_FILE", "KWEP::GameClient", "file", "a .sic profile", DataKeys::READ, ""},
        {"GAME_INPUT_FILE", "KWEP::GameClient", "file", "a .sic profile", DataKeys::READ, ""},
        {"OTHER_INPUT_FILES", "KWEP::GameClient::InputConfig", "files, comma separated", ".sic profiles",
         DataKeys::READ, ""},
        {"HELP_OPENS_ON", "KWEP::GameClient, for KWEP::ClientMenus", "text", "a line of the help file",
         DataKeys::READ, ""},
        {"MAIN_PAGE_NOTE", "KWEP::GameClient, for KWEP::ClientMenus", "text", "any", DataKeys::READ, ""},
        {"TEXT_PAGE_NOTE", "KWEP::GameClient, for KWEP::ClientMenus", "text", "any", DataKeys::READ, ""},
        {"PHRASE_VARIANT", "KWEP::GameClient", "letter", "a variant of the phrase rules", DataKeys::READ, ""},
    };
    return l_keys;
}

} // namespace

// Answers the table of the given kind by reference. No vector is copied, and the same kind always
// gets the same vector.
const std::vector<DataKeys::Key>& DataKeys::declared(Kind kind)
{
    // Six kinds each have a case of their own. The default covers the main configuration and any
    // other value, so for instance declared(SOUNDS) answers the four sound rows, while a kind with
    // no case of its own answers the main table.
    switch (kind) {
    case ITEM:
        return itemKeys();
    case LEVEL:
        return levelKeys();
    case PHYSICS:
        return physicsKeys();
    case MENUS:
        return menusKeys();
    case SOUNDS:
        return soundsKeys();
    case INPUT_PROFILE:
        return inputProfileKeys();
    default:
        return mainKeys();
    }
}

// Answers a one-line heading for the kind, written with Markdown code spans in backticks to match
// the .md listing the file's own comment names.
const char* DataKeys::title(Kind kind)
{
    // Indexed by the kind's value, so the seven headings must stand in the same order as Kind's
    // values, with the main configuration first. If KIND_COUNT is larger than seven, the entries
    // past the seventh are null pointers under aggregate initialisation.
    static const char* const l_titles[KIND_COUNT] = {
        "The main configuration (`KWEP.cfg`, the settings-override file and a further `.cfg` argument)",
        "Item files (`data/Config/Items/*.cfg`, each of `ALL_ITEMS` and `LETTER_CM_CFG`)",
        "Level files (`LEVEL_FILE`)",
        "Physics files (a level's `PHYSICS_FILE`)",
        "The menus file (`MENUS_CONFIG_FILE`)",
        "The sounds file (`SOUNDS_CONFIG_FILE`)",
        "Input profiles (`data/Config/Input/*.cfg` and those the options name)",
    };
    // Expects kind to be below KIND_COUNT; the returned pointer refers to a string literal, which
    // lives for the whole run.
    return l_titles[kind];
}

} // namespace CFG
