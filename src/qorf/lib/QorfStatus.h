#pragma once
// Status codes, group types and fixed names of QORF files.
//
// Every QORF library call returns a status: negative is a failure (one of the
// codes below, or an HDF5 status passed through), zero or positive is success.

// Generic failure: wrong kind of identifier, missing caller data, no message list.
constexpr int XF_FAILURE = -1;
constexpr int XF_NOT_HDF5_FILE = -4001;
// "File Type" missing or not "Qorf", or the file cannot be opened.
constexpr int XF_NOT_QORF_FILE = -4002;
// A dataspace is not simple or could not be described.
constexpr int XF_DATASPACE_NOT_SIMPLE = -4101;
// The stored type class differs from the one the operation reads.
constexpr int XF_INVALID_TYPE_CLASS = -4201;
// A dimension index or element count does not match, or a selection is invalid.
constexpr int XF_INVALID_DIMENSION = -4301;
// A write was asked for with fewer than 1 value.
constexpr int XF_TOO_FEW_VALUES = -4302;
// A dataset cannot be opened, is not simple, has the wrong rank or sizes, or I/O failed.
constexpr int XF_DATASET_FAILURE = -4304;
constexpr int XF_MESH_NUM_ELEMS_MISMATCH = -4501;
constexpr int XF_MESH_NUM_NODES_MISMATCH = -4502;
constexpr int XF_NOT_MESH_GROUP = -4503;
constexpr int XF_MESH_DATASET_INVALID = -4505;
constexpr int XF_INVALID_GRID_TYPE = -4601;
constexpr int XF_INVALID_GRID_DIMENSIONS = -4602;
// A caller's path buffer is too small, or "Mins" and "Maxs" are inconsistent.
constexpr int XF_BUFFER_TOO_SMALL = -9901;

// An existing group asked for under a type it does not carry (never reused).
constexpr int XF_GROUP_TYPE_MISMATCH = XF_FAILURE;

// Values of the "Grouptype" attribute.
inline constexpr const char XF_GROUP_GENERIC[] = "Generic";
inline constexpr const char XF_GROUP_MESH[] = "MESH";
inline constexpr const char XF_GROUP_GRID[] = "GRID";
inline constexpr const char XF_GROUP_MESH_NODES[] = "NodeGroup";
inline constexpr const char XF_GROUP_MESH_ELEMS[] = "ElemGroup";
inline constexpr const char XF_GROUP_PROPERTIES[] = "PROPERTIES";
inline constexpr const char XF_GROUP_COORDINATES[] = "Coordinates";
inline constexpr const char XF_GROUP_MULTI_DATASETS[] = "MULTI DATASETS";
inline constexpr const char XF_GROUP_DATASET_SCALAR[] = "DATASET SCALAR";
inline constexpr const char XF_GROUP_DATASET_VECTOR[] = "DATASET VECTOR";
inline constexpr const char XF_GROUP_GEOM[] = "GeomGroup";
inline constexpr const char XF_GROUP_LINE[] = "LineGroup";
inline constexpr const char XF_GROUP_POINT[] = "PointGroup";
inline constexpr const char XF_GROUP_PROFILES[] = "ProfilesGroup";
inline constexpr const char XF_GROUP_XSECS[] = "XSECSGroup";
inline constexpr const char XF_GROUP_GEOMETRIC_PATHS[] = "GEOMETRIC PATHS";
inline constexpr const char XF_GROUP_MATERIAL_SIMULATION[] = "Material Simulation";

// Fixed names.
inline constexpr const char XF_FILE_TYPE_NAME[] = "File Type";
inline constexpr const char XF_FILE_TYPE_VALUE[] = "Qorf";
inline constexpr const char XF_FILE_VERSION_NAME[] = "File Version";
constexpr float XF_FILE_VERSION = 99.99f;
inline constexpr const char XF_GROUP_TYPE_ATTR[] = "Grouptype";
inline constexpr const char XF_PROPERTY_GROUP_NAME[] = "PROPERTIES";

// Error message list: at most this many messages of at most 255 characters.
constexpr int XF_MAX_ERROR_MESSAGES = 256;
constexpr int XF_ERROR_MESSAGE_SIZE = 256;
