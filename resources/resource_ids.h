/* Ids of the program's embedded resources, shared by vltn.rc and the code. */
#ifndef VELTRIN_RESOURCE_IDS_H
#define VELTRIN_RESOURCE_IDS_H

/* Icon files kept byte for byte (RCDATA): the code hands their bytes on as they are. */
#define IDR_PLAYER_KUGOU_ICON 101
#define IDR_PLAYER_FANXING_ICON 102
#define IDR_PLAYER_NETEASE_ICON 103
#define IDR_TRAY_ICON 104

#endif
